#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace hari::world {

/// When the player enters its trigger, destroys the listed objects, then, with `selfDestroy`,
/// its own object. Without `selfDestroy` it fires at every entry.
class destroyOnTriggerEnter final : public Component {
public:
    /// Objects destroyed, in list order; the scene must set every element.
    std::vector<Ref<GameObject>> objectsToDelete;
    /// Destroys this component's object after an entry.
    bool selfDestroy = true;

    /// Fires when the entering collider's object is tagged "Player".
    void onTriggerEnter(Collider& other) override;

    static void describe(TypeBuilder<destroyOnTriggerEnter>& t) {
        t.field("objectsToDelete", &destroyOnTriggerEnter::objectsToDelete)
            .field("selfDestroy", &destroyOnTriggerEnter::selfDestroy);
    }
};

} // namespace hari::world
