#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"

#include <string>

namespace hari::atmosphere {

/// A game clock that starts on a full hour and shows the minutes in steps of ten; otherwise
/// it runs like FastClockController.
class FastHourMinuteClockController final : public Component {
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

    /// Sets the clock to the start hour.
    void onStart() override;
    /// Advances the clock and shows the time, minutes cut down to tens.
    void onUpdate() override;

    /// Sets the game time to `hour`:`minute`.
    void SetTime(int hour, int minute);
    /// The time as the clock shows it.
    std::string FormatTime(int hours, int minutes) const;

    static void describe(TypeBuilder<FastHourMinuteClockController>& t) {
        t.field("clockText", &FastHourMinuteClockController::clockText)
            .field("realTimeToGameTimeRatio", &FastHourMinuteClockController::realTimeToGameTimeRatio)
            .field("startHour", &FastHourMinuteClockController::startHour)
            .field("use24HourFormat", &FastHourMinuteClockController::use24HourFormat)
            .field("currentGameTime", &FastHourMinuteClockController::currentGameTime)
            .operation("SetTime", &FastHourMinuteClockController::SetTime);
    }
};

} // namespace hari::atmosphere
