/*
 * Reads a stored number at start and uses it as an index into four optional objects.
 */
#include "game/progress/SetActiveTime.h"

#include "engine/World.h"
#include "game/shared/Switch.h"

#include <array>

namespace hari::progress {

void SetActiveTime::onStart() {
    const int value = world().prefs().getInt(prefs);
    // The order decides which value shows which object, so 2 shows `sore`.
    const std::array<const Ref<GameObject>*, 4> phases{&pagi, &siang, &sore, &malam};
    if (value < 0 || value >= static_cast<int>(phases.size()))
        return;
    for (int i = 0; i < static_cast<int>(phases.size()); ++i)
        shared::setActiveIfSet(*phases[static_cast<std::size_t>(i)], i == value);
}

} // namespace hari::progress
