/*
 * Gives the object the position and rotation of target2 as a one-time copy, so it does not follow
 * when target2 moves later.
 */
#include "engine/core/Log.h"
#include "game/events/steps/Steps.h"

namespace hari::events::steps {

void setObjectAtObjectPosition(EventSetting& step) {
    GameObject* t = step.placedObject(step.SetTarget());
    if (!t || !step.target2) {
        log::info("You didn't assign Target yet");
    } else {
        t->setPosition(step.target2->position());
        t->setRotation(step.target2->rotation());
    }
    step.NextEvent();
}

} // namespace hari::events::steps
