/*
 * Writes a starting day only if the key is absent, so a stored day survives later starts.
 */
#include "game/progress/SetDayOne.h"

#include "engine/World.h"

namespace hari::progress {

void SetDayOne::onStart() {
    PreferenceStore& store = world().prefs();
    if (!store.hasKey(prefs))
        store.setInt(prefs, currentDay);
    else
        currentDay = store.getInt(prefs);
}

} // namespace hari::progress
