/*
 * Holds the clock arithmetic and text shared by the fast clocks, which keep the time themselves
 * and pass it in.
 */
#include "game/atmosphere/GameClock.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

namespace hari::atmosphere {

float clockSeconds(int hour, int minute) {
    // The 64-bit products cannot overflow for any int arguments; 23:59 gives 82800 + 3540 = 86340.
    return static_cast<float>(std::int64_t{hour} * 3600 + std::int64_t{minute} * 60);
}

float advanceGameTime(float gameTime, float delta, float ratio) {
    const float next = gameTime + delta * ratio;
    // A clock run backwards or set past the day is kept inside it by the same midnight rule.
    if (next >= secondsPerDay || next < 0.0f)
        return 0.0f;
    return next;
}

ClockReading readClock(float gameTime) {
    const int seconds = static_cast<int>(std::floor(gameTime));
    // For 45296.7 the whole seconds are 45296: 45296 / 3600 gives hour 12, and the remaining 2096
    // / 60 gives minute 34.
    const int hour = (seconds / 3600 % 24 + 24) % 24;
    const int minute = (seconds % 3600 + 3600) % 3600 / 60;
    return {hour, minute};
}

ClockReading tickClock(float& gameTime, float delta, float ratio) {
    gameTime = advanceGameTime(gameTime, delta, ratio);
    return readClock(gameTime);
}

std::string formatClockTime(int hours, int minutes, bool use24HourFormat) {
    if (use24HourFormat)
        return fmt::format("{0:02}:{1:02}", hours, minutes);
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int shown = hours % 12 == 0 ? 12 : hours % 12;
    return fmt::format("{0:02}:{1:02} {2}", shown, minutes, hours > 11 ? "PM" : "AM");
}

void showClockText(const Ref<Text>& clockText, const std::string& text) {
    if (clockText)
        clockText->text = text;
}

} // namespace hari::atmosphere
