/*
 * Supplies the integer test for the watcher base class: one shared event variable is read,
 * compared with the wanted value, and the result returned as an outcome.
 */
#include "game/events/SpawnCondition.h"

#include "engine/core/Log.h"
#include "game/events/EventSetting.h"

namespace hari::events {

void SpawnCondition::describe(TypeBuilder<SpawnCondition>& t) {
    t.field("varId", &SpawnCondition::varId)
        .field("conditionValue", &SpawnCondition::conditionValue)
        .field("targetObject", &SpawnCondition::targetObject)
        .field("eventAction", &SpawnCondition::eventAction)
        .field("sendMsgPass", &SpawnCondition::sendMsgPass)
        .field("condition", &SpawnCondition::condition)
        .field("keepUpdate", &SpawnCondition::keepUpdate)
        .field("checkFromStart", &SpawnCondition::checkFromStart)
        .field("stopCheckingWhenPass", &SpawnCondition::stopCheckingWhenPass)
        .field("destroyWhenPass", &SpawnCondition::destroyWhenPass)
        .view("stop", [](const SpawnCondition& s) { return s.stop; })
        .field("note", &SpawnCondition::note);
}

ConditionWatcher::Outcome SpawnCondition::test() {
    // The index is an editable field, so it is checked before it is cast and used on the array; a
    // negative one would turn into a huge offset.
    if (!isTableIndex(varId)) {
        log::error("'{}': SpawnCondition varId {} is outside the event variables 0..{}; it stops checking",
                   gameObject().name, varId, EventSetting::tableSize - 1);
        return Outcome::BadIndex;
    }
    const int value = EventSetting::globalInt[static_cast<std::size_t>(varId)];
    // The enumerator's number selects the comparison, so the order of ConditionsChecker matters. A
    // variable of 3 passes GreaterOrEqual against 1.
    return compareValues(value, static_cast<int>(condition), conditionValue) ? Outcome::Pass : Outcome::Fail;
}

} // namespace hari::events
