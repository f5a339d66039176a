#include "game/world/Kontrol.h"

#include "game/world/RequiredObject.h"

namespace hari::world {

void Kontrol::OpenDialog() { switchObjects(*this, {{"controlsObject", controlsObject, false}}); }

void Kontrol::CloseDialog() { switchObjects(*this, {{"controlsObject", controlsObject, true}}); }

} // namespace hari::world
