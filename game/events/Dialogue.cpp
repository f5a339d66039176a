/*
 * Switches the panel on, then lets the nunggu routine switch it off through CloseDialog, the same
 * path a request takes.
 */
#include "game/events/Dialogue.h"

#include "game/shared/Switch.h"

namespace hari::events {

void Dialogue::OpenDialog() {
    shared::setActiveRequired(*this, "Canvas", Canvas, true);
    startRoutine(nunggu());
}

void Dialogue::CloseDialog() { shared::setActiveRequired(*this, "Canvas", Canvas, false); }

Routine Dialogue::nunggu() {
    co_await seconds(openSeconds);
    CloseDialog();
}

} // namespace hari::events
