/*
 * Turns an object on when called; nothing here turns it off again.
 */
#include "game/world/Muncul.h"

#include "game/shared/Switch.h"

namespace hari::world {

void Muncul::EventStart() { shared::setActiveRequired(*this, "Event", Event, true); }

} // namespace hari::world
