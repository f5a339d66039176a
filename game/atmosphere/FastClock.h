#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

#include <string>

namespace hari::atmosphere {

/// The game clock that FastClockController and FastHourMinuteClockController share: it runs
/// `realTimeToGameTimeRatio` times faster than game time and shows the time of day. Its time
/// lives with the scene; nothing is stored.
class FastClock : public Component {
public:
    /// Where the time is shown; optional.
    Ref<Text> clockText;
    /// Game seconds per second of scaled time.
    float realTimeToGameTimeRatio = 60.0f;
    /// Hour at which the clock starts.
    int startHour = 0;
    /// 24-hour text, else 12-hour text with "AM"/"PM".
    bool use24HourFormat = true;
    /// Game seconds since midnight.
    float currentGameTime = 0.0f;

    /// Advances the clock and shows the time.
    void onUpdate() override;

    /// Sets the game time to `hour`:`minute`.
    void SetTime(int hour, int minute);
    /// The time as the clock shows it.
    std::string FormatTime(int hours, int minutes) const;

protected:
    /// The minute the display shows for `minute` of the game time.
    virtual int shownMinute(int minute) const { return minute; }

    /// Lists the shared fields in the order scene files and the dump expect, with the start
    /// minute after the start hour for a clock that has one, and SetTime for scenes to bind.
    template <typename T>
    static void describeClock(TypeBuilder<T>& t, int T::*startMinute = nullptr);
};

template <typename T>
void FastClock::describeClock(TypeBuilder<T>& t, int T::*startMinute) {
    t.field("clockText", &FastClock::clockText)
        .field("realTimeToGameTimeRatio", &FastClock::realTimeToGameTimeRatio)
        .field("startHour", &FastClock::startHour);
    if (startMinute)
        t.field("startMinute", startMinute);
    t.field("use24HourFormat", &FastClock::use24HourFormat)
        .field("currentGameTime", &FastClock::currentGameTime)
        .operation("SetTime", &FastClock::SetTime);
}

} // namespace hari::atmosphere
