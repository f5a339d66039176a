#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace hari::world {

/// When the player enters its trigger, moves `parentObject` under `parentTo` (or to the top
/// level of the scene when that is unset), keeping its place in the world; then, with
/// `selfDestroy`, destroys its own object.
class setParentOnTriggerEnter final : public Component {
public:
    /// The object re-parented; the scene must set it.
    Ref<GameObject> parentObject;
    /// The new parent; optional, unset detaches `parentObject`.
    Ref<GameObject> parentTo;
    /// Destroys this component's object after an entry.
    bool selfDestroy = true;

    /// Fires when the entering collider's object is tagged "Player".
    void onTriggerEnter(Collider& other) override;

    static void describe(TypeBuilder<setParentOnTriggerEnter>& t) {
        t.field("parentObject", &setParentOnTriggerEnter::parentObject)
            .field("parentTo", &setParentOnTriggerEnter::parentTo)
            .field("selfDestroy", &setParentOnTriggerEnter::selfDestroy);
    }
};

} // namespace hari::world
