#include "game/events/SpawnConditionBool.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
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

void SpawnConditionBool::onStart() {
    if (checkFromStart)
        check();
}

void SpawnConditionBool::onUpdate() {
    if (keepUpdate && !stop)
        check();
}

void SpawnConditionBool::check() {
    if (!isTableIndex(boolId)) {
        log::error("'{}': SpawnConditionBool boolId {} is outside the event flags 0..{}; it stops checking",
                   gameObject().name, boolId, EventSetting::tableSize - 1);
        stop = true;
        return;
    }
    if (EventSetting::globalBoolean[static_cast<std::size_t>(boolId)] != condition) {
        if (disableWhenFail && targetObject)
            targetObject->setActive(false);
        return;
    }
    runEvAction(*this, eventAction, targetObject, sendMsgPass);
    if (destroyWhenPass)
        world().destroy(gameObject());
    if (stopCheckingWhenPass)
        stop = true;
}

} // namespace hari::events
