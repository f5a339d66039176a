/*
 * Selects one object from a list by the stored day, hiding every element before showing the chosen
 * one, with a fallback for days outside the range.
 */
#include "game/progress/ActivateObjectsBasedOnPrefs.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "game/shared/Switch.h"

#include <fmt/format.h>

namespace hari::progress {

void ActivateObjectsBasedOnPrefs::onStart() {
    if (objectsToControl.empty()) {
        log::error("The objectsToControl array is empty.");
        return;
    }
    const int day = world().prefs().getInt(dayPrefKey);
    for (std::size_t i = 0; i < objectsToControl.size(); ++i)
        setElement(i, false);
    // Day 3 shows element 2. With only four elements, day 5 shows none of them and still returns
    // before the fallback and the warning.
    if (day >= 1 && day <= 6) {
        if (const auto index = static_cast<std::size_t>(day - 1); index < objectsToControl.size())
            setElement(index, true);
        return;
    }
    shared::setActiveIfSet(defaultnya, true);
    // Scenes read the message as about 'Day' whichever key they point the component at.
    log::warning("No matching case for the value of 'Day': {}", day);
}

// The index becomes part of the field name, so the third element is identified as
// objectsToControl[2].
void ActivateObjectsBasedOnPrefs::setElement(std::size_t index, bool active) const {
    shared::setActiveRequired(*this, fmt::format("objectsToControl[{}]", index), objectsToControl[index], active);
}

} // namespace hari::progress
