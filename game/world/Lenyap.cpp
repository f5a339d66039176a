/*
 * Each close runs its own wait: with `waktu` 1, closes at 0 s and 0.5 s hide the canvas at about 1
 * s and 1.5 s.
 */
#include "game/world/Lenyap.h"

#include "game/shared/Switch.h"

namespace hari::world {

void Lenyap::CloseDialog() { startRoutine(nunggu()); }

Routine Lenyap::nunggu() {
    co_await seconds(static_cast<float>(waktu));
    shared::setActiveRequired(*this, "Canvas", Canvas, false);
}

} // namespace hari::world
