#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace hari::atmosphere {

/// Seconds in one game day; the clocks count from midnight up to this.
inline constexpr float secondsPerDay = 86400.0f;

/// Hour and minute read off a game time.
struct ClockReading {
    int hour = 0;
    int minute = 0;
};

/// Game seconds at `hour`:`minute`, counted in whole numbers.
float clockSeconds(int hour, int minute);

/// The game time after `delta` scaled seconds at `ratio` game seconds per second. A time that
/// leaves the day starts again at exactly midnight; the part beyond it is not carried.
float advanceGameTime(float gameTime, float delta, float ratio);

/// Hour (0 to 23) and minute of `gameTime` seconds since midnight.
ClockReading readClock(float gameTime);

/// One frame of a fast clock: `gameTime` advanced as advanceGameTime does, then read.
ClockReading tickClock(float& gameTime, float delta, float ratio);

/// "07:05" in 24-hour form, else "07:05 AM" / "01:15 PM" with hour 0 shown as 12.
std::string formatClockTime(int hours, int minutes, bool use24HourFormat);

/// Shows `text` in `clockText` when the scene set one.
void showClockText(const Ref<Text>& clockText, const std::string& text);

} // namespace hari::atmosphere
