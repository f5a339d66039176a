/*
 * Shows an object at start if a stored number exceeds a threshold, and otherwise leaves it
 * untouched.
 */
#include "game/progress/DataCorrupt.h"

#include "engine/World.h"
#include "game/progress/Switch.h"

namespace hari::progress {

void DataCorrupt::onStart() {
    if (world().prefs().getInt(prefs) > cinta)
        setActiveIfSet(muncul, true);
}

} // namespace hari::progress
