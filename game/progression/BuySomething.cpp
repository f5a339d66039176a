/*
 * Subtracts a fixed amount from a stored counter at start and on each request.
 */
#include "game/progression/BuySomething.h"

#include "engine/World.h"

namespace hari::progression {

void BuySomething::onStart() { AddExp(); }

void BuySomething::AddExp() {
    PreferenceStore& store = world().prefs();
    // The balance is read afresh on each call, so 5 less an addexp of 1 stores 4.
    store.setInt(prefs, store.getInt(prefs) - addexp);
}

} // namespace hari::progression
