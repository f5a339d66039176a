/*
 * Drives the scene's look from a running game clock. Each frame advances the time, and a change of
 * hour selects one of four phases, which sets fog, ambient light, sky and probe together. The
 * start hour's phase is applied before the first frame.
 */
#include "game/atmosphere/FastClockSky.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "game/atmosphere/GameClock.h"

#include <array>

namespace hari::atmosphere {

void FastClockSky::onStart() {
    SetTime(startHour, startMinute);
    UpdateSkybox(startHour);
}

void FastClockSky::onUpdate() {
    const ClockReading now = tickClock(currentGameTime, world().time.deltaTime, realTimeToGameTimeRatio);
    // lastHour starts at -1 and onStart leaves it alone, so the first frame logs the hour and
    // applies its phase again.
    if (now.hour != lastHour) {
        log::info("Time is now {0}:00", now.hour);
        UpdateSkybox(now.hour);
        lastHour = now.hour;
    }
    showClockText(clockText, FormatTime(now.hour, now.minute));
}

void FastClockSky::SetTime(int hour, int minute) { currentGameTime = clockSeconds(hour, minute); }

std::string FastClockSky::FormatTime(int hours, int minutes) const {
    return formatClockTime(hours, minutes, use24HourFormat);
}

void FastClockSky::UpdateSkybox(int hour) {
    RenderSettings& render = world().render;
    if (hour >= 6 && hour < 9) {
        SetSkybox(skyboxMorning, "Morning Skybox (06:00 - 09:00)");
        render.fog.color = dayFogColor;
        render.ambient = dayLightColor;
        showProbe(ProbeDay);
    } else if (hour >= 9 && hour < 15) {
        SetSkybox(skyboxDay, "Daytime Skybox (09:00 - 15:00)");
        render.fog.color = dayFogColor;
        render.ambient = dayLightColor;
        showProbe(ProbeDay);
    } else if (hour >= 15 && hour < 18) {
        SetSkybox(skyboxEvening, "Evening Skybox (15:00 - 18:00)");
        render.fog.color = duskFogColor;
        render.ambient = duskLightColor;
        showProbe(ProbeDusk);
    } else {
        // Takes the hours 18 to 23 and 0 to 5, and any value outside the day.
        SetSkybox(skyboxNight, "Night Skybox (18:00 - 06:00)");
        render.fog.color = blackColor;
        render.ambient = nightLightColor;
        showProbe(ProbeNight);
    }
}

void FastClockSky::SetSkybox(const Sky& skybox, const std::string& message) {
    RenderSettings& render = world().render;
    // An empty sky keeps the current one, while the phase's fog, light and probe still change.
    if (skybox.empty() || skybox == render.sky)
        return;
    render.sky = skybox;
    log::info("{}", message);
}

void FastClockSky::showProbe(const Ref<GameObject>& shown) {
    const std::array<std::pair<const char*, const Ref<GameObject>*>, 3> probes{
        {{"ProbeDay", &ProbeDay}, {"ProbeDusk", &ProbeDusk}, {"ProbeNight", &ProbeNight}}};
    for (const auto& [field, probe] : probes) {
        if (!*probe) {
            log::error("FastClockSky on '{}': {} is not set", gameObject().name, field);
            return;
        }
        (*probe)->setActive(probe == &shown);
    }
}

} // namespace hari::atmosphere
