/*
 * Branches an event: it tests a global boolean or the step's own condition, sends the message for
 * that outcome, then has the activator run intVar3 on a pass or intVar4 on a failure.
 */
#include "engine/World.h"
#include "game/events/EventActivator.h"
#include "game/events/steps/Steps.h"

namespace hari::events::steps {

void conditionCheck(EventSetting& step) {
    if (!step.checkTableIndex(step.intVar))
        return;
    EventActivator* a = step.activator();
    // Checked before the message goes out, so a step with no activator to run its branch sends
    // nothing.
    if (!a)
        return;
    const bool pass =
        step.boolVar ? EventSetting::globalBoolean[static_cast<std::size_t>(step.intVar)] : step.CheckCondition();
    const std::string& messageName = pass ? step.msgString : step.msgString2;
    if (!messageName.empty())
        step.world().sendMessage(step.gameObject(), messageName);
    a->runStep(pass ? step.intVar3 : step.intVar4);
}

} // namespace hari::events::steps
