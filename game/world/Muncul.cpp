/*
 * A scene operation switches one object on; nothing here switches it off again.
 */
#include "game/world/Muncul.h"

#include "game/progress/Switch.h"

namespace hari::world {

void Muncul::EventStart() { progress::setActiveRequired(*this, "Event", Event, true); }

} // namespace hari::world
