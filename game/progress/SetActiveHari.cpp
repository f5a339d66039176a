/*
 * Swaps two objects at start if the stored day falls on the chosen weekday.
 */
#include "game/progress/SetActiveHari.h"

#include "engine/World.h"
#include "game/progress/Switch.h"
#include "game/progress/Weekday.h"

namespace hari::progress {

void SetActiveHari::onStart() {
    // The index counts from 0 for Monday, so Sunday gives 6, and 6 + 1 matches the default 7.
    if (weekdayIndex(world().prefs().getInt(prefs)) + 1 != dino)
        return;
    setActiveIfSet(hariini, true);
    setActiveIfSet(biasanya, false);
}

} // namespace hari::progress
