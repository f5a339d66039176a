#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace hari::progress {

/// When the player enters its trigger, switches every listed object to `active`, then, with
/// `selfDestroy`, destroys its own object `duration` seconds later. Every entry before that
/// switches the objects again.
class setActiveOnTriggerEnter final : public Component {
public:
    /// Objects switched, in list order; the scene must set every element.
    std::vector<Ref<GameObject>> objectsToSet;
    /// State the objects are switched to.
    bool active = true;
    /// Destroys this component's object after an entry.
    bool selfDestroy = true;
    /// Seconds of game time between an entry and the destroy.
    float duration = 1.5f;

    /// Switches the objects when the entering collider's object is tagged "Player".
    void onTriggerEnter(Collider& other) override;

    static void describe(TypeBuilder<setActiveOnTriggerEnter>& t) {
        t.field("objectsToSet", &setActiveOnTriggerEnter::objectsToSet)
            .field("active", &setActiveOnTriggerEnter::active)
            .field("selfDestroy", &setActiveOnTriggerEnter::selfDestroy)
            .field("duration", &setActiveOnTriggerEnter::duration);
    }
};

} // namespace hari::progress
