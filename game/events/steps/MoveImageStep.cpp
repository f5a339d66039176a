/*
 * Activates the step's image object and sets its MoveImage component moving, scaling or both, then
 * advances without waiting for it to finish.
 */
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/events/MoveImage.h"
#include "game/events/steps/Steps.h"

namespace hari::events::steps {

void moveImage(EventSetting& step) {
    if (!step.imageVar) {
        log::info("You didn't assign Image source yet");
        step.NextEvent();
        return;
    }
    GameObject& object = step.imageVar->gameObject();
    object.setActive(true);
    auto& mover = object.getOrAddComponent<MoveImage>();
    if (step.boolVar4) {
        mover.destinationPosition = step.vector3Var;
        mover.speed = step.floatVar4;
    }
    // Written even when false, so a step without boolVar4 halts a move still running while the old
    // destination and speed stay stored; onScaling below works the same way.
    mover.onMoving = step.boolVar4;
    if (step.boolVar2) {
        mover.size = step.vector2Var;
        mover.scalingSpeed = step.floatVar5;
    }
    mover.onScaling = step.boolVar2;
    step.NextEvent();
}

} // namespace hari::events::steps
