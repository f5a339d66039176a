#include "game/world/Muncul.h"

#include "game/world/RequiredObject.h"

namespace hari::world {

void Muncul::EventStart() { switchObjects(*this, {{"Event", Event, true}}); }

} // namespace hari::world
