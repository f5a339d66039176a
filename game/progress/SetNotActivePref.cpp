/*
 * Sets an object's visibility from a stored integer at start and flips it on request.
 */
#include "game/progress/SetNotActivePref.h"

#include "engine/World.h"
#include "game/progress/Switch.h"

namespace hari::progress {

void SetNotActivePref::onStart() { setActiveIfSet(hilang, world().prefs().getInt(prefs) != cinta); }

// Leaves the stored value alone, so the next start decides from the key again.
void SetNotActivePref::Change() { toggleRequired(*this, "hilang", hilang); }

} // namespace hari::progress
