/*
 * Three independent scene operations: two switch the controls off and on, the third hides the
 * character and leaves the controls as they are.
 */
#include "game/world/Ngilang.h"

#include "game/progress/Switch.h"

namespace hari::world {

void Ngilang::AwalDialog() { progress::setActiveRequired(*this, "controlsObject", controlsObject, false); }

void Ngilang::SelesaiDialog() { progress::setActiveRequired(*this, "controlsObject", controlsObject, true); }

void Ngilang::CloseDialog() { progress::setActiveRequired(*this, "NPC", NPC, false); }

} // namespace hari::world
