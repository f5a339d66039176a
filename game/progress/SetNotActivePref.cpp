/*
 * Sets an object's visibility from a stored number at start and flips it on request without
 * writing the store.
 */
#include "game/progress/SetNotActivePref.h"

#include "engine/World.h"
#include "game/shared/Switch.h"

namespace hari::progress {

void SetNotActivePref::onStart() { shared::setActiveIfSet(hilang, world().prefs().getInt(prefs) != cinta); }

void SetNotActivePref::Change() { shared::toggleRequired(*this, "hilang", hilang); }

} // namespace hari::progress
