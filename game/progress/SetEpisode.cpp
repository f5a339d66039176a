/*
 * Maps the stored day to one of five objects through day numbers the scene can set.
 */
#include "game/progress/SetEpisode.h"

#include "engine/World.h"
#include "game/shared/Switch.h"

#include <array>

namespace hari::progress {

int SetEpisode::episodeOf(int value) const {
    // The earliest matching day wins when two share a value.
    const std::array<int, 5> days{hari0, hari1, hari2, hari3, hari4};
    for (int i = 0; i < static_cast<int>(days.size()); ++i)
        if (value == days[static_cast<std::size_t>(i)])
            return i;
    // With the defaults, day 5 gives 0 and brings `day0` back. A day below `hari4` that matches no
    // entry gives -1, which makes onStart leave the objects alone.
    return value > hari4 ? 0 : -1;
}

void SetEpisode::onStart() {
    const int shown = episodeOf(world().prefs().getInt(prefs));
    if (shown < 0)
        return;
    const std::array<const Ref<GameObject>*, 5> objects{&day0, &day1, &day2, &day3, &day4};
    for (int i = 0; i < static_cast<int>(objects.size()); ++i)
        shared::setActiveIfSet(*objects[static_cast<std::size_t>(i)], i == shown);
}

} // namespace hari::progress
