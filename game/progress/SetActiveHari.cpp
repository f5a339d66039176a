/*
 * Swaps two objects at start when the stored day falls on a chosen weekday.
 */
#include "game/progress/SetActiveHari.h"

#include "engine/World.h"
#include "game/progress/Weekday.h"
#include "game/shared/Switch.h"

namespace hari::progress {

void SetActiveHari::onStart() {
    // The index counts from 0 and dino from 1, so index 6 matches dino 7.
    if (weekdayIndex(world().prefs().getInt(prefs)) + 1 != dino)
        return;
    shared::setActiveIfSet(hariini, true);
    shared::setActiveIfSet(biasanya, false);
}

} // namespace hari::progress
