/*
 * Sets an object from a stored number at start; Change flips it without writing the store, so the
 * flip is not saved.
 */
#include "game/progress/SetActivePref.h"

#include "engine/World.h"
#include "game/shared/Switch.h"

namespace hari::progress {

void SetActivePref::onStart() { shared::setActiveIfSet(muncul, world().prefs().getInt(prefs) == cinta); }

void SetActivePref::Change() { shared::toggleRequired(*this, "muncul", muncul); }

} // namespace hari::progress
