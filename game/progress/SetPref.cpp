/*
 * Stores a configured integer at start, replacing whatever the key held.
 */
#include "game/progress/SetPref.h"

#include "engine/World.h"

namespace hari::progress {

void SetPref::onStart() { world().prefs().setInt(prefs, setTo); }

} // namespace hari::progress
