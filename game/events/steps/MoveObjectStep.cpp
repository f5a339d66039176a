/*
 * Sends the step's target to the step's own position; without a target the event advances at once.
 */
#include "game/events/steps/StepMover.h"

namespace hari::events::steps {

void moveObject(EventSetting& step) {
    GameObject* t = step.SetTarget();
    if (!t) {
        step.NextEvent();
        return;
    }
    advanceOrAwait(step, startMoving(step, *t, nullptr));
}

} // namespace hari::events::steps
