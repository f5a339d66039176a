/*
 * Compares the stored day with one number at start and gives two objects opposite states.
 */
#include "game/progress/SetActiveDay.h"

#include "engine/World.h"
#include "game/progress/Switch.h"

namespace hari::progress {

void SetActiveDay::onStart() {
    const bool today = world().prefs().getInt(prefs) == hari;
    setActiveIfSet(pref0, !today);
    setActiveIfSet(pref1, today);
}

} // namespace hari::progress
