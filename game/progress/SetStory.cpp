/*
 * Compares the stored day with one chosen day at start and shows one of two objects.
 */
#include "game/progress/SetStory.h"

#include "engine/World.h"
#include "game/shared/Switch.h"

namespace hari::progress {

void SetStory::onStart() {
    const bool today = world().prefs().getInt(prefs) == hari;
    shared::setActiveIfSet(level0, !today);
    shared::setActiveIfSet(level1, today);
}

} // namespace hari::progress
