/*
 * Sets the controls' state outright without counting dialogues, so one CloseDialog shows them
 * after several OpenDialog calls.
 */
#include "game/world/Kontrol.h"

#include "game/shared/Switch.h"

namespace hari::world {

void Kontrol::OpenDialog() { shared::setActiveRequired(*this, "controlsObject", controlsObject, false); }

void Kontrol::CloseDialog() { shared::setActiveRequired(*this, "controlsObject", controlsObject, true); }

} // namespace hari::world
