/*
 * Picks one of two optional objects at start from a stored number.
 */
#include "game/progress/SetMenu.h"

#include "engine/World.h"
#include "game/shared/Switch.h"

namespace hari::progress {

void SetMenu::onStart() {
    const int value = world().prefs().getInt(prefs);
    // Without this check a value of 2 would hide both.
    if (value != 0 && value != 1)
        return;
    shared::setActiveIfSet(level0, value == 0);
    shared::setActiveIfSet(level1, value == 1);
}

} // namespace hari::progress
