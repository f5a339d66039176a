/*
 * Supplies the flag test for the watcher base class: one shared event flag is compared with the
 * wanted value, and a failed check can switch the target off through the fail hook.
 */
#include "game/events/SpawnConditionBool.h"

#include "engine/core/Log.h"
#include "game/events/EventSetting.h"

namespace hari::events {

void SpawnConditionBool::describe(TypeBuilder<SpawnConditionBool>& t) {
    t.field("boolId", &SpawnConditionBool::boolId)
        .field("condition", &SpawnConditionBool::condition)
        .field("targetObject", &SpawnConditionBool::targetObject)
        .field("eventAction", &SpawnConditionBool::eventAction)
        .field("sendMsgPass", &SpawnConditionBool::sendMsgPass)
        .field("keepUpdate", &SpawnConditionBool::keepUpdate)
        .field("checkFromStart", &SpawnConditionBool::checkFromStart)
        .field("stopCheckingWhenPass", &SpawnConditionBool::stopCheckingWhenPass)
        .field("destroyWhenPass", &SpawnConditionBool::destroyWhenPass)
        .field("disableWhenFail", &SpawnConditionBool::disableWhenFail)
        .view("stop", [](const SpawnConditionBool& s) { return s.stop; })
        .field("note", &SpawnConditionBool::note);
}

ConditionWatcher::Outcome SpawnConditionBool::test() {
    // The range check comes before the cast, since a negative index would become a huge offset
    // into the flags.
    if (!isTableIndex(boolId)) {
        log::error("'{}': SpawnConditionBool boolId {} is outside the event flags 0..{}; it stops checking",
                   gameObject().name, boolId, EventSetting::tableSize - 1);
        return Outcome::BadIndex;
    }
    // Equality lets the component wait for either state: with `condition` false, the check passes
    // while the flag is off.
    return EventSetting::globalBoolean[static_cast<std::size_t>(boolId)] == condition ? Outcome::Pass : Outcome::Fail;
}

// A failed check does nothing more unless disableWhenFail is set and there is a target.
void SpawnConditionBool::onFail() {
    if (disableWhenFail && targetObject)
        targetObject->setActive(false);
}

} // namespace hari::events
