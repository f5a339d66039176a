/*
 * Keeps two optional objects in step with a stored number.
 */
#include "game/progress/SetPlayer.h"

#include "engine/World.h"
#include "game/shared/Switch.h"

namespace hari::progress {

void SetPlayer::onStart() { apply(); }

// While the value is 0 or 1, this overrides other switches of the two objects each frame.
void SetPlayer::onUpdate() { apply(); }

void SetPlayer::apply() {
    const int value = world().prefs().getInt(prefs);
    if (value != 0 && value != 1)
        return;
    shared::setActiveIfSet(level0, value == 0);
    shared::setActiveIfSet(level1, value == 1);
}

} // namespace hari::progress
