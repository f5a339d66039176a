/*
 * Sets a trigger on the target's Animator, named by stringVar, when boolVar is on, and otherwise
 * plays the state in animName; it advances without waiting for the animation.
 */
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "game/events/steps/Steps.h"

namespace hari::events::steps {

void playMecanimAnimation(EventSetting& step) {
    GameObject* t = step.SetTarget();
    Animator* animator = t ? t->getComponent<Animator>() : nullptr;
    if (t && !animator)
        log::info("Target not have Animator Component");
    else if (animator && step.boolVar)
        animator->setTrigger(step.stringVar);
    else if (animator)
        animator->play(step.animName);
    step.NextEvent();
}

} // namespace hari::events::steps
