/*
 * Shows an object at start if a stored number exceeds a threshold; otherwise leaves it as it was.
 */
#include "game/progress/DataCorrupt.h"

#include "engine/World.h"
#include "game/shared/Switch.h"

namespace hari::progress {

void DataCorrupt::onStart() {
    if (world().prefs().getInt(prefs) > cinta)
        shared::setActiveIfSet(muncul, true);
}

} // namespace hari::progress
