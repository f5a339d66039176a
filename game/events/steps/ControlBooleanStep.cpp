/*
 * Writes boolVar into the shared boolean table at intVar, where conditionCheck can read it, then
 * advances.
 */
#include "game/events/steps/Steps.h"

namespace hari::events::steps {

void controlBoolean(EventSetting& step) {
    if (!step.checkTableIndex(step.intVar))
        return;
    EventSetting::globalBoolean[static_cast<std::size_t>(step.intVar)] = step.boolVar;
    step.NextEvent();
}

} // namespace hari::events::steps
