/*
 * Runs the shared clock: each frame advances the stored time, then shows it.
 */
#include "game/atmosphere/FastClock.h"

#include "engine/World.h"
#include "game/atmosphere/GameClock.h"

namespace hari::atmosphere {

void FastClock::onUpdate() {
    const ClockReading now = tickClock(currentGameTime, world().time.deltaTime, realTimeToGameTimeRatio);
    // Only the displayed minute passes through shownMinute; currentGameTime keeps its full
    // precision.
    showClockText(clockText, FormatTime(now.hour, shownMinute(now.minute)));
}

void FastClock::SetTime(int hour, int minute) { currentGameTime = clockSeconds(hour, minute); }

std::string FastClock::FormatTime(int hours, int minutes) const {
    return formatClockTime(hours, minutes, use24HourFormat);
}

} // namespace hari::atmosphere
