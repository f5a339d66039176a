#include "game/world/Ngilang.h"

#include "game/world/RequiredObject.h"

namespace hari::world {

void Ngilang::AwalDialog() { switchObjects(*this, {{"controlsObject", controlsObject, false}}); }

void Ngilang::SelesaiDialog() { switchObjects(*this, {{"controlsObject", controlsObject, true}}); }

void Ngilang::CloseDialog() { switchObjects(*this, {{"NPC", NPC, false}}); }

} // namespace hari::world
