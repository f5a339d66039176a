#include "engine/animation/Animator.h"
#include "engine/animation/ClipAnimation.h"
#include "engine/core/Log.h"
#include "game/events/steps/Steps.h"

namespace hari::events::steps {

void playLegacyAnimation(EventSetting& step) {
    GameObject* t = step.SetTarget();
    if (t && !t->getComponent<ClipAnimation>()) {
        log::info("Target not have Animation Component");
    } else if (t && step.boolVar) {
        t->getComponent<ClipAnimation>()->stop(step.animClip);
    } else if (t) {
        // The state is played on the state machine; a target with clips only has none.
        if (auto* animator = t->getComponent<Animator>())
            animator->play(step.animName);
        else
            log::info("Target not have Animator Component");
    }
    step.NextEvent();
}

} // namespace hari::events::steps
