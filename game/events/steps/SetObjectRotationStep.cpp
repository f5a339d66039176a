/*
 * Turns the object to the step's angles, or to those of target2 when it is set.
 */
#include "game/events/steps/Steps.h"

namespace hari::events::steps {

void setObjectRotation(EventSetting& step) {
    if (GameObject* t = step.placedObject(step.SetTarget())) {
        // The angles read from target2 replace vector3Var and stay in the step.
        if (step.target2)
            step.vector3Var = step.target2->eulerAngles();
        t->setEulerAngles(step.vector3Var);
    }
    step.NextEvent();
}

} // namespace hari::events::steps
