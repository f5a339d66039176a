/*
 * Keeps time as one running count of game seconds: start-up sets it, each update advances it, and
 * the hour and minute for the text are read back from it.
 */
#include "game/atmosphere/FastHourMinuteClockController.h"

#include "engine/World.h"
#include "game/atmosphere/GameClock.h"

namespace hari::atmosphere {

void FastHourMinuteClockController::onStart() { SetTime(startHour, 0); }

void FastHourMinuteClockController::onUpdate() {
    currentGameTime = advanceGameTime(currentGameTime, world().time.deltaTime, realTimeToGameTimeRatio);
    const ClockReading now = readClock(currentGameTime);
    // Integer division drops the last digit of the minute, so 47 / 10 * 10 gives 40.
    showClockText(clockText, FormatTime(now.hour, now.minute / 10 * 10));
}

void FastHourMinuteClockController::SetTime(int hour, int minute) {
    currentGameTime = clockSeconds(hour, minute);
}

std::string FastHourMinuteClockController::FormatTime(int hours, int minutes) const {
    return formatClockTime(hours, minutes, use24HourFormat);
}

} // namespace hari::atmosphere
