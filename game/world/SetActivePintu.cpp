/*
 * Polls a stored value every frame and gives the two objects opposite states, so a change shows
 * without any event.
 */
#include "game/world/SetActivePintu.h"

#include "engine/World.h"

namespace hari::world {

void SetActivePintu::onUpdate() {
    const bool matches = world().prefs().getInt(prefs) == cinta;
    if (muncul)
        muncul->setActive(matches);
    if (hilang)
        hilang->setActive(!matches);
}

} // namespace hari::world
