/*
 * Switches two objects as opposites at start: pref1 when the stored number equals hari, pref0
 * otherwise.
 */
#include "game/progress/SetActiveDay.h"

#include "engine/World.h"
#include "game/shared/Switch.h"

namespace hari::progress {

void SetActiveDay::onStart() {
    const bool today = world().prefs().getInt(prefs) == hari;
    shared::setActiveIfSet(pref0, !today);
    shared::setActiveIfSet(pref1, today);
}

} // namespace hari::progress
