/*
 * Uses a stored number at start to pick one of four optional objects.
 */
#include "game/progress/SetLevel.h"

#include "engine/World.h"
#include "game/shared/Switch.h"

#include <array>

namespace hari::progress {

void SetLevel::onStart() {
    const int value = world().prefs().getInt(prefs);
    const std::array<const Ref<GameObject>*, 4> levels{&level0, &level1, &level2, &level3};
    // Checked before any switch, because a value such as 4 matches no index and would hide all
    // four.
    if (value < 0 || value >= static_cast<int>(levels.size()))
        return;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i)
        shared::setActiveIfSet(*levels[static_cast<std::size_t>(i)], i == value);
}

} // namespace hari::progress
