/*
 * A routine begun at start waits, then switches the enemy off once; it is deactivated, not
 * destroyed.
 */
#include "game/world/Lenyapmusuh.h"

#include "game/progress/Switch.h"

namespace hari::world {

void Lenyapmusuh::onStart() { startRoutine(menunggu()); }

Routine Lenyapmusuh::menunggu() {
    co_await seconds(static_cast<float>(waktu));
    progress::setActiveRequired(*this, "Musuh", Musuh, false);
}

} // namespace hari::world
