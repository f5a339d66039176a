/*
 * Sets an object's visibility from a stored number at start; Change then flips it without touching
 * the store.
 */
#include "game/progress/SetActivePref.h"

#include "engine/World.h"
#include "game/progress/Switch.h"

namespace hari::progress {

void SetActivePref::onStart() { setActiveIfSet(muncul, world().prefs().getInt(prefs) == cinta); }

void SetActivePref::Change() { toggleRequired(*this, "muncul", muncul); }

} // namespace hari::progress
