/*
 * Three independent switches: CloseDialog hides only the character, so the controls come back
 * through SelesaiDialog.
 */
#include "game/world/Ngilang.h"

#include "game/shared/Switch.h"

namespace hari::world {

void Ngilang::AwalDialog() { shared::setActiveRequired(*this, "controlsObject", controlsObject, false); }

void Ngilang::SelesaiDialog() { shared::setActiveRequired(*this, "controlsObject", controlsObject, true); }

void Ngilang::CloseDialog() { shared::setActiveRequired(*this, "NPC", NPC, false); }

} // namespace hari::world
