#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::world {

/// When the player enters its trigger, cross-fades the Animator of `animationTarget` to
/// `stateToPlayName`; then, with `selfDestroy`, destroys its own object.
class playAnimationOnTriggerEnter final : public Component {
public:
    /// Object whose Animator is driven; optional, unset plays nothing.
    Ref<GameObject> animationTarget;
    /// State faded into.
    std::string stateToPlayName;
    /// Layer of the state machine.
    int stateLayer = 0;
    /// Length of the fade as a fraction of the state's length.
    float crossFadeTime = 0.1f;
    /// Destroys this component's object after an entry.
    bool selfDestroy = true;

    /// Fires when the entering collider's object is tagged "Player".
    void onTriggerEnter(Collider& other) override;

    static void describe(TypeBuilder<playAnimationOnTriggerEnter>& t) {
        t.field("animationTarget", &playAnimationOnTriggerEnter::animationTarget)
            .field("stateToPlayName", &playAnimationOnTriggerEnter::stateToPlayName)
            .field("stateLayer", &playAnimationOnTriggerEnter::stateLayer)
            .field("crossFadeTime", &playAnimationOnTriggerEnter::crossFadeTime)
            .field("selfDestroy", &playAnimationOnTriggerEnter::selfDestroy);
    }
};

} // namespace hari::world
