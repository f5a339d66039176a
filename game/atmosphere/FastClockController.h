#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"

#include <string>

namespace hari::atmosphere {

/// A game clock with hour and minute that runs `realTimeToGameTimeRatio` times faster than
/// game time and shows the time of day. Its time lives with the scene; nothing is stored.
class FastClockController final : public Component {
public:
    /// Where the time is shown; optional.
    Ref<Text> clockText;
    /// Game seconds per second of scaled time.
    float realTimeToGameTimeRatio = 60.0f;
    /// Hour at which the clock starts.
    int startHour = 0;
    /// Minute at which the clock starts.
    int startMinute = 0;
    /// 24-hour text, else 12-hour text with "AM"/"PM".
    bool use24HourFormat = true;
    /// Game seconds since midnight.
    float currentGameTime = 0.0f;

    /// Sets the clock to the start hour and minute.
    void onStart() override;
    /// Advances the clock and shows the time.
    void onUpdate() override;

    /// Sets the game time to `hour`:`minute`.
    void SetTime(int hour, int minute);
    /// The time as the clock shows it.
    std::string FormatTime(int hours, int minutes) const;

    static void describe(TypeBuilder<FastClockController>& t) {
        t.field("clockText", &FastClockController::clockText)
            .field("realTimeToGameTimeRatio", &FastClockController::realTimeToGameTimeRatio)
            .field("startHour", &FastClockController::startHour)
            .field("startMinute", &FastClockController::startMinute)
            .field("use24HourFormat", &FastClockController::use24HourFormat)
            .field("currentGameTime", &FastClockController::currentGameTime)
            .operation("SetTime", &FastClockController::SetTime);
    }
};

} // namespace hari::atmosphere
