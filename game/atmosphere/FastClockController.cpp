/*
 * Runs the clock from a single count of seconds: each update advances it, reads hour and minute
 * back from it and shows them. `SetTime` replaces that count, so the next update carries on from
 * the new time.
 */
#include "game/atmosphere/FastClockController.h"

#include "engine/World.h"
#include "game/atmosphere/GameClock.h"

namespace hari::atmosphere {

void FastClockController::onStart() { SetTime(startHour, startMinute); }

void FastClockController::onUpdate() {
    currentGameTime = advanceGameTime(currentGameTime, world().time.deltaTime, realTimeToGameTimeRatio);
    const ClockReading now = readClock(currentGameTime);
    showClockText(clockText, FormatTime(now.hour, now.minute));
}

void FastClockController::SetTime(int hour, int minute) {
    currentGameTime = clockSeconds(hour, minute);
}

std::string FastClockController::FormatTime(int hours, int minutes) const {
    return formatClockTime(hours, minutes, use24HourFormat);
}

} // namespace hari::atmosphere
