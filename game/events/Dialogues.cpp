/*
 * Switches the panel on and off through setActiveRequired, with no timer of its own.
 */
#include "game/events/Dialogues.h"

#include "game/shared/Switch.h"

namespace hari::events {

void Dialogues::OpenDialog() { shared::setActiveRequired(*this, "Canvas", Canvas, true); }

void Dialogues::CloseDialog() { shared::setActiveRequired(*this, "Canvas", Canvas, false); }

} // namespace hari::events
