/*
 * Stores a configured integer on each call, so repeated calls leave the same value.
 */
#include "game/progress/SetPrefButton.h"

#include "engine/World.h"

namespace hari::progress {

void SetPrefButton::SetPref() { world().prefs().setInt(prefs, setTo); }

} // namespace hari::progress
