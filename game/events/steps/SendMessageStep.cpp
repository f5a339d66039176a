/*
 * Sends msgString to the step's target, or to the step's own object without one; an empty message
 * is skipped.
 */
#include "engine/World.h"
#include "game/events/steps/Steps.h"

namespace hari::events::steps {

void sendMessage(EventSetting& step) {
    GameObject& receiver = step.target ? *step.target : step.gameObject();
    if (!step.msgString.empty())
        step.world().sendMessage(receiver, step.msgString);
    step.NextEvent();
}

} // namespace hari::events::steps
