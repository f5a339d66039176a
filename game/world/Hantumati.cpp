/*
 * Records a defeat in the stored preferences at once, then hides the ghost from a delayed routine.
 */
#include "game/world/Hantumati.h"

#include "engine/World.h"
#include "game/shared/Switch.h"

namespace hari::world {

void Hantumati::Mokad() {
    PreferenceStore& store = world().prefs();
    store.incrementInt("Bravery");
    // With the defaults this stores 1 under "Ghost", the key and value GhostModePC checks by
    // default.
    store.setInt(prefs, setTo);
    startRoutine(ilangdeh());
}

Routine Hantumati::ilangdeh() {
    co_await seconds(1.0f);
    shared::setActiveRequired(*this, "hilang", hilang, false);
}

} // namespace hari::world
