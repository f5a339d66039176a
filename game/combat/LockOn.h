#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <nlohmann/json.hpp>

#include <string>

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
};

} // namespace hari::combat

namespace hari {

/// Reads the record key by key, so a fault names its member ("radius: ...").
template <>
struct FieldCodec<combat::LockOn> {
    /// Members left out keep their defaults; the record is kept only when it reads cleanly.
    static std::string read(const nlohmann::json& v, combat::LockOn& out, LoadContext& context);
    /// Every member, references as "#id".
    static nlohmann::json write(const combat::LockOn& v);
    /// Copies every member; a target inside the copied hierarchy points into the copy.
    static void copy(const combat::LockOn& from, combat::LockOn& to, const CloneMap& clones);
};

} // namespace hari
