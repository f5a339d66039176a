/*
 * Opening switches the panel on and starts a routine that waits, then closes through the same
 * method callers use.
 */
#include "game/events/Dialogue.h"

#include "game/progress/Switch.h"

namespace hari::events {

void Dialogue::OpenDialog() {
    progress::setActiveRequired(*this, "Canvas", Canvas, true);
    startRoutine(nunggu());
}

void Dialogue::CloseDialog() { progress::setActiveRequired(*this, "Canvas", Canvas, false); }

Routine Dialogue::nunggu() {
    co_await seconds(openSeconds);
    CloseDialog();
}

} // namespace hari::events
