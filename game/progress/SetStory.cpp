/*
 * Chooses between two optional objects at start by comparing a stored day with a configured one.
 */
#include "game/progress/SetStory.h"

#include "engine/World.h"
#include "game/progress/Switch.h"

namespace hari::progress {

void SetStory::onStart() {
    // One comparison drives both switches, so the two objects get opposite states for any stored
    // value.
    const bool today = world().prefs().getInt(prefs) == hari;
    setActiveIfSet(level0, !today);
    setActiveIfSet(level1, today);
}

} // namespace hari::progress
