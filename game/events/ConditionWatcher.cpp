/*
 * Turns the outcome of test into an action on the target or a call to onFail, at the start, per
 * frame or both.
 */
#include "game/events/ConditionWatcher.h"

#include "engine/World.h"

namespace hari::events {

void ConditionWatcher::onStart() {
    if (checkFromStart)
        check();
}

void ConditionWatcher::onUpdate() {
    if (keepUpdate && !stop)
        check();
}

void ConditionWatcher::check() {
    switch (test()) {
    case Outcome::BadIndex: stop = true; return;
    case Outcome::Fail: onFail(); return;
    case Outcome::Pass: break;
    }
    runEvAction(*this, eventAction, targetObject, sendMsgPass);
    if (destroyWhenPass)
        world().destroy(gameObject());
    // A pass at the start also counts, ending keepUpdate's checks.
    if (stopCheckingWhenPass)
        stop = true;
}

} // namespace hari::events
