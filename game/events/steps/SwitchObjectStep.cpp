/*
 * Enabling and disabling share switchObject, which sets the target active or inactive and advances
 * even when there is no target.
 */
#include "engine/World.h"
#include "game/events/steps/Steps.h"

namespace hari::events::steps {

namespace {

void switchObject(EventSetting& step, bool active) {
    if (GameObject* t = step.SetTarget())
        t->setActive(active);
    step.NextEvent();
}

} // namespace

void enableObject(EventSetting& step) { switchObject(step, true); }
void disableObject(EventSetting& step) { switchObject(step, false); }

} // namespace hari::events::steps
