/*
 * Turns the stored day number into a weekday index at start and uses it to pick one of seven
 * objects.
 */
#include "game/progress/SetActiveTanggal.h"

#include "engine/World.h"
#include "game/progress/Weekday.h"
#include "game/shared/Switch.h"

#include <array>
#include <utility>

namespace hari::progress {

void SetActiveTanggal::onStart() {
    const int weekday = weekdayIndex(world().prefs().getInt(prefs));
    // Day 0 gives -1 and stops here, day 1 gives 0, day 7 gives 6 and day 8 gives 0 again.
    if (weekday < 0)
        return;
    // The position in the array is the weekday index, so the entries must stay in order from
    // Monday to Sunday.
    const std::array<std::pair<const char*, const Ref<GameObject>*>, 7> days{{{"senin", &senin},
                                                                              {"selasa", &selasa},
                                                                              {"rabu", &rabu},
                                                                              {"kamis", &kamis},
                                                                              {"jumat", &jumat},
                                                                              {"sabtu", &sabtu},
                                                                              {"minggu", &minggu}}};
    for (int i = 0; i < static_cast<int>(days.size()); ++i) {
        const auto& [field, object] = days[static_cast<std::size_t>(i)];
        shared::setActiveRequired(*this, field, *object, i == weekday);
    }
}

} // namespace hari::progress
