/*
 * Sends the step's target towards another object, optionally the player, and can have it look at
 * that object as well.
 */
#include "engine/World.h"
#include "engine/core/Log.h"
#include "game/events/steps/StepMover.h"

namespace hari::events::steps {

void moveObjectTowards(EventSetting& step) {
    GameObject* t = step.SetTarget();
    if (step.boolVar5) {
        // With no player found, target2 keeps the object it had, and the step goes on with that
        // one.
        if (GameObject* player = step.world().findWithTag("Player"))
            step.target2 = player;
        else
            log::info("No Player in the scene");
    }
    if (!t || !step.target2) {
        log::info("You didn't assign Destination Object at Target yet");
        step.NextEvent();
        return;
    }
    MovingLookingEvent& mover = startMoving(step, *t, step.target2.get());
    // Without boolVar2 the look fields are left alone, so a look begun by an earlier step
    // continues.
    if (step.boolVar2) {
        mover.lookAtObject = step.target2;
        mover.lockYAngle = step.boolVar3;
        mover.onLooking = true;
    }
    advanceOrAwait(step, mover);
}

} // namespace hari::events::steps
