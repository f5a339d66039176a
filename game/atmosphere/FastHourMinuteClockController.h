#pragma once

#include "game/atmosphere/FastClock.h"

namespace hari::atmosphere {

/// A game clock that starts on a full hour and shows the minutes in steps of ten.
class FastHourMinuteClockController final : public FastClock {
public:
    /// Sets the clock to the start hour.
    void onStart() override { SetTime(startHour, 0); }

    static void describe(TypeBuilder<FastHourMinuteClockController>& t) { describeClock(t); }

protected:
    /// Minutes cut down to tens.
    int shownMinute(int minute) const override { return minute / 10 * 10; }
};

} // namespace hari::atmosphere
