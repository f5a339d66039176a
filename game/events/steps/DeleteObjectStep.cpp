/*
 * Destroys the step's target, if it has one, and advances the event either way.
 */
#include "engine/World.h"
#include "game/events/steps/Steps.h"

namespace hari::events::steps {

void deleteObject(EventSetting& step) {
    if (GameObject* t = step.SetTarget())
        step.world().destroy(*t);
    step.NextEvent();
}

} // namespace hari::events::steps
