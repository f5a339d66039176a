/*
 * Both requests go through one shared helper and differ only in the flag they pass.
 */
#include "game/events/Dialogues.h"

#include "game/progress/Switch.h"

namespace hari::events {

void Dialogues::OpenDialog() { progress::setActiveRequired(*this, "Canvas", Canvas, true); }

void Dialogues::CloseDialog() { progress::setActiveRequired(*this, "Canvas", Canvas, false); }

} // namespace hari::events
