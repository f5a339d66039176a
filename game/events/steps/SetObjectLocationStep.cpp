/*
 * Places the object by its local position, so vector3Var counts from the parent, not the world.
 */
#include "game/events/steps/Steps.h"

namespace hari::events::steps {

void setObjectLocation(EventSetting& step) {
    if (GameObject* t = step.placedObject(step.SetTarget()))
        t->localPosition = step.vector3Var;
    step.NextEvent();
}

} // namespace hari::events::steps
