/*
 * Two scene operations switch one object off and on; no count is kept, so repeated calls do not
 * nest.
 */
#include "game/world/Kontrol.h"

#include "game/progress/Switch.h"

namespace hari::world {

void Kontrol::OpenDialog() { progress::setActiveRequired(*this, "controlsObject", controlsObject, false); }

void Kontrol::CloseDialog() { progress::setActiveRequired(*this, "controlsObject", controlsObject, true); }

} // namespace hari::world
