#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/RecordBuilder.h"
#include "engine/core/Ref.h"

namespace hari::combat {

/// How the player turns to the nearest enemy before an attack, and what the last search found.
/// Scene files write it as a nested object: {"enable": true, "radius": 5, "lockOnRange": 4}.
struct LockOn {
    /// Search before each attack.
    bool enable = true;
    /// Radius of the search sphere.
    float radius = 5.0f;
    /// How far in front of the character the sphere's centre lies.
    float lockOnRange = 4.0f;
    /// The enemy found by the last search; every search clears it first.
    Ref<GameObject> lockTarget;
    /// The enemy found by the last search that found one.
    Ref<GameObject> target;

    static void describe(RecordBuilder<LockOn>& t) {
        t.field("enable", &LockOn::enable)
            .field("radius", &LockOn::radius)
            .field("lockOnRange", &LockOn::lockOnRange)
            .field("lockTarget", &LockOn::lockTarget)
            .field("target", &LockOn::target)
            .check("radius", [](const LockOn& l) { return l.radius >= 0.0f ? "" : "must be 0 or more"; });
    }
};

} // namespace hari::combat
