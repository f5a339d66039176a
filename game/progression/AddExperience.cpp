/*
 * Adds a fixed amount to a stored counter, at start if a flag allows it and on each request.
 */
#include "game/progression/AddExperience.h"

#include "engine/World.h"

namespace hari::progression {

void AddExperience::onStart() {
    // Only exactly 1 counts; a flag of 2 adds nothing.
    if (world().prefs().getInt(costumePrefs) == 1)
        AddExp();
}

void AddExperience::AddExp() {
    PreferenceStore& store = world().prefs();
    store.setInt(prefs, store.getInt(prefs) + addexp);
}

} // namespace hari::progression
