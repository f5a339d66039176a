/*
 * Picks the first goal in list order whose conditions all hold, reading flags and progress afresh
 * on every call.
 */
#include "game/events/Tujuan.h"

#include "engine/World.h"
#include "game/events/EventConditions.h"

namespace hari::events {

GameObject* Goal::marked() const {
    for (const Ref<GameObject>& marker : markers)
        if (marker && marker->activeInHierarchy())
            return marker.get();
    return nullptr;
}

const Goal* Tujuan::current() const {
    for (const Goal& goal : goals)
        if (holds(goal))
            return &goal;
    return nullptr;
}

bool Tujuan::holds(const Goal& goal) const {
    if (goal.needsMarker && !goal.marked())
        return false;
    // A destroyed object is as gone as a switched-off one; only an unset one asks nothing.
    const bool watches = goal.whileActive.rawHandle() != Handle{};
    if (watches && !(goal.whileActive && goal.whileActive->activeInHierarchy()))
        return false;
    // A flag of -1 skips this test; the upper bound is checked in `Goal::describe`, not here.
    if (goal.flag >= 0 && EventSetting::globalBoolean[static_cast<std::size_t>(goal.flag)] != goal.flagIs)
        return false;
    // A key that is not stored counts as 0, so GreaterOrEqual with value 1 holds the goal back
    // until 1 is stored.
    if (!goal.prefs.empty() &&
        !compareValues(world().prefs().getInt(goal.prefs, 0), static_cast<int>(goal.condition), goal.value))
        return false;
    return true;
}

} // namespace hari::events
