/*
 * Stops the target's moving, looking or both, each under its own flag; a target without a mover is
 * left as it is, and none is added.
 */
#include "game/events/MovingLookingEvent.h"
#include "game/events/steps/Steps.h"

namespace hari::events::steps {

void stopMovingAndLooking(EventSetting& step) {
    if (GameObject* t = step.SetTarget())
        if (auto* mover = t->getComponent<MovingLookingEvent>()) {
            if (step.boolVar)
                mover->onMoving = false;
            if (step.boolVar2)
                mover->onLooking = false;
        }
    step.NextEvent();
}

} // namespace hari::events::steps
