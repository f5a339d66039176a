/*
 * Holds what the two move steps share: the first function fills the target's mover from the step,
 * the second decides whether the event goes on now or waits for the mover.
 */
#include "game/events/steps/StepMover.h"

namespace hari::events::steps {

MovingLookingEvent& startMoving(EventSetting& step, GameObject& t, GameObject* destination) {
    auto& mover = t.getOrAddComponent<MovingLookingEvent>();
    mover.destinationObject = destination;
    mover.moveSpeed = step.floatVar;
    mover.destinationPosition = step.vector3Var;
    mover.useCharacterController = step.boolVar;
    mover.reachDistance = step.floatVar2;
    mover.sendMsgWhenReact = step.msgString;
    mover.stopWhenReach = step.stopMoving;
    mover.onMoving = true;
    return mover;
}

void advanceOrAwait(EventSetting& step, MovingLookingEvent& mover) {
    if (!step.sendBack) {
        step.NextEvent();
        return;
    }
    // NextEvent is not called on this path; the mover is given the step as its source, so the
    // event can go on when it arrives.
    mover.source = &step;
    mover.stopSending = false;
}

} // namespace hari::events::steps
