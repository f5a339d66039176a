/*
 * Runs one timed routine from start-up; `waktu` is read as the wait begins, so later changes do
 * not alter it.
 */
#include "game/world/Lenyapmusuh.h"

#include "game/shared/Switch.h"

namespace hari::world {

void Lenyapmusuh::onStart() { startRoutine(menunggu()); }

Routine Lenyapmusuh::menunggu() {
    co_await seconds(static_cast<float>(waktu));
    shared::setActiveRequired(*this, "Musuh", Musuh, false);
}

} // namespace hari::world
