#pragma once

#include "engine/assets/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

#include <string>

namespace hari::atmosphere {

/// A game clock with hour and minute that also switches the sky, fog colour, ambient light
/// and three probe objects between morning, day, evening and night at each full hour.
class FastClockSky final : public Component {
public:
    /// A sky material; empty for none.
    using Sky = AssetName<AssetKind::Sky>;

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
    /// Sky from 06:00 to 09:00; optional.
    Sky skyboxMorning;
    /// Sky from 09:00 to 15:00; optional.
    Sky skyboxDay;
    /// Sky from 15:00 to 18:00; optional.
    Sky skyboxEvening;
    /// Sky from 18:00 to 06:00; optional.
    Sky skyboxNight;
    /// Ambient light in the morning and day.
    math::Color dayLightColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// Ambient light in the evening.
    math::Color duskLightColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// Ambient light at night.
    math::Color nightLightColor{0.5f, 0.5f, 0.5f, 1.0f};
    /// Fog colour in the morning and day.
    math::Color dayFogColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// Fog colour in the evening.
    math::Color duskFogColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// Fog colour at night.
    math::Color blackColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// Shown in the morning and day; the scene must set it.
    Ref<GameObject> ProbeDay;
    /// Shown in the evening; the scene must set it.
    Ref<GameObject> ProbeDusk;
    /// Shown at night; the scene must set it.
    Ref<GameObject> ProbeNight;
    /// Game seconds since midnight.
    float currentGameTime = 0.0f;
    /// Hour whose phase the per-frame step applied last; -1 before the first frame.
    int lastHour = -1;

    /// Sets the clock to the start time and applies the phase of the start hour.
    void onStart() override;
    /// Advances the clock, applies the phase when the hour changes and shows the time.
    void onUpdate() override;

    /// Sets the game time to `hour`:`minute`; the phase follows on the next frame.
    void SetTime(int hour, int minute);
    /// The time as the clock shows it.
    std::string FormatTime(int hours, int minutes) const;
    /// Applies the sky, fog colour, ambient light and probe of the phase of `hour`.
    void UpdateSkybox(int hour);
    /// Makes `skybox` the scene's sky and logs `message`, unless it is empty or already the sky.
    void SetSkybox(const Sky& skybox, const std::string& message);

    static void describe(TypeBuilder<FastClockSky>& t) {
        t.field("clockText", &FastClockSky::clockText)
            .field("realTimeToGameTimeRatio", &FastClockSky::realTimeToGameTimeRatio)
            .field("startHour", &FastClockSky::startHour)
            .field("startMinute", &FastClockSky::startMinute)
            .field("use24HourFormat", &FastClockSky::use24HourFormat)
            .field("skyboxMorning", &FastClockSky::skyboxMorning)
            .field("skyboxDay", &FastClockSky::skyboxDay)
            .field("skyboxEvening", &FastClockSky::skyboxEvening)
            .field("skyboxNight", &FastClockSky::skyboxNight)
            .field("dayLightColor", &FastClockSky::dayLightColor)
            .field("duskLightColor", &FastClockSky::duskLightColor)
            .field("nightLightColor", &FastClockSky::nightLightColor)
            .field("dayFogColor", &FastClockSky::dayFogColor)
            .field("duskFogColor", &FastClockSky::duskFogColor)
            .field("blackColor", &FastClockSky::blackColor)
            .field("ProbeDay", &FastClockSky::ProbeDay)
            .field("ProbeDusk", &FastClockSky::ProbeDusk)
            .field("ProbeNight", &FastClockSky::ProbeNight)
            .field("currentGameTime", &FastClockSky::currentGameTime)
            .field("lastHour", &FastClockSky::lastHour)
            .operation("UpdateSkybox", &FastClockSky::UpdateSkybox)
            .operation("SetTime", &FastClockSky::SetTime);
    }

private:
    void showProbe(const Ref<GameObject>& shown);
};

} // namespace hari::atmosphere
