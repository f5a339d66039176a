#pragma once

#include "game/atmosphere/FastClock.h"

namespace hari::atmosphere {

/// A game clock with hour and minute, started at `startHour`:`startMinute`.
class FastClockController final : public FastClock {
public:
    /// Minute at which the clock starts.
    int startMinute = 0;

    /// Sets the clock to the start hour and minute.
    void onStart() override { SetTime(startHour, startMinute); }

    static void describe(TypeBuilder<FastClockController>& t) { describeClock(t, &FastClockController::startMinute); }
};

} // namespace hari::atmosphere
