/*
 * Runs a single wait from start-up, in a routine that then hides the object.
 */
#include "game/world/HilangOtomatis.h"

#include "game/shared/Switch.h"

namespace hari::world {

void HilangOtomatis::onStart() { startRoutine(nunggu()); }

Routine HilangOtomatis::nunggu() {
    co_await seconds(static_cast<float>(tunggu));
    shared::setActiveRequired(*this, "hilang", hilang, false);
}

} // namespace hari::world
