/*
 * Each close request starts its own routine, and showing the canvas again does not cancel it.
 */
#include "game/world/Lenyap.h"

#include "game/progress/Switch.h"

namespace hari::world {

void Lenyap::CloseDialog() { startRoutine(nunggu()); }

Routine Lenyap::nunggu() {
    co_await seconds(static_cast<float>(waktu));
    progress::setActiveRequired(*this, "Canvas", Canvas, false);
}

} // namespace hari::world
