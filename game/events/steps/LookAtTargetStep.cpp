/*
 * Turns the step's target towards another object, either through a MovingLookingEvent that is left
 * looking or at once with a single lookAt, and advances in both cases.
 */
#include "engine/core/Log.h"
#include "game/events/MovingLookingEvent.h"
#include "game/events/steps/Steps.h"

namespace hari::events::steps {

namespace {

// The object the step looks at, the player with boolVar3; logs and is null when there is none.
GameObject* lookedAt(EventSetting& step) {
    if (step.boolVar3) {
        GameObject* player = step.findPlayer();
        // The player is stored in target2 because the mover's lookAtObject is taken from there,
        // not from the returned pointer.
        if (player)
            step.target2 = player;
        return player;
    }
    if (!step.target2)
        log::info("You didn't assign Look At Object at Target yet");
    return step.target2.get();
}

} // namespace

void lookAtTarget(EventSetting& step) {
    GameObject* t = step.SetTarget();
    if (!t)
        log::info("You didn't assign Look At Object at Target yet");
    GameObject* lookAt = t ? lookedAt(step) : nullptr;
    if (!lookAt) {
        step.NextEvent();
        return;
    }
    if (step.boolVar) {
        auto& mover = t->getOrAddComponent<MovingLookingEvent>();
        mover.lookAtObject = step.target2;
        mover.lockYAngle = step.boolVar2;
        mover.lookSpeed = step.floatVar;
        mover.onLooking = true;
    } else {
        // A mover still looking would go on turning the object after this single turn.
        if (auto* mover = t->getComponent<MovingLookingEvent>())
            mover->onLooking = false;
        const math::Vec3 point = lookAt->position();
        // With boolVar2 the point is taken at the target's own height, so it turns without
        // tilting: a target at y 1 looking at (4, 3, 0) faces (4, 1, 0).
        t->lookAt({point.x, step.boolVar2 ? t->position().y : point.y, point.z});
    }
    step.NextEvent();
}

} // namespace hari::events::steps
