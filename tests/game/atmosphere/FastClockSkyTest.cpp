/*
 * Checks how a sky clock turns the hour into a phase of the day: which sky, fog colour, ambient
 * light and probe object apply, and what it logs. A helper builds a scene whose skies and colours
 * differ between the phases, so the value found in the render settings tells which phase set it.
 * Some tests call UpdateSkybox directly with an hour, which needs no running clock. Others run
 * frames and check that the phase is applied at the start and again when the hour changes, but not
 * in between.
 */
#include "support/TestWorld.h"

#include "game/atmosphere/FastClockSky.h"

#include <algorithm>
#include <string>
#include <vector>

namespace hari::test {
namespace {

// Each light is pure in a different channel and each fog a different grey, so no two phases can be
// mistaken for each other. The one called black is a grey as well, and is the fog of the night.
const math::Color dayLight{1, 0, 0, 1}, duskLight{0, 1, 0, 1}, nightLight{0, 0, 1, 1};
const math::Color dayFog{0.1f, 0.1f, 0.1f, 1}, duskFog{0.2f, 0.2f, 0.2f, 1}, black{0.3f, 0.3f, 0.3f, 1};
const std::vector<std::string> probes{"ProbeDay", "ProbeDusk", "ProbeNight"};

// The scene format takes a colour as an array of four numbers, with w last.
nlohmann::json color(const math::Color& c) { return {c.x, c.y, c.z, c.w}; }

// A scene with a sky clock whose four skies and six colours all differ, its three probes, and
// an authored sky and light of its own.
struct SkyClock {
    // `settings` are fields of the clock component that replace or add to the defaults below; a
    // null empties a field.
    explicit SkyClock(nlohmann::json settings = nlohmann::json::object()) {
        // The skies are registered before the load, since the scene refers to them by name.
        for (const char* sky : {"MorningSky", "DaySky", "DuskSky", "NightSky", "AuthoredSky"})
            t.world.assets.add(AssetKind::Sky, sky);
        // The ratio of 0 makes the clock stand still, so the hour changes only where a test sets
        // the time or gives another ratio.
        nlohmann::json clock = {{"type", "FastClockSky"},
                                {"skyboxMorning", "MorningSky"},
                                {"skyboxDay", "DaySky"},
                                {"skyboxEvening", "DuskSky"},
                                {"skyboxNight", "NightSky"},
                                {"dayLightColor", color(dayLight)},
                                {"duskLightColor", color(duskLight)},
                                {"nightLightColor", color(nightLight)},
                                {"dayFogColor", color(dayFog)},
                                {"duskFogColor", color(duskFog)},
                                {"blackColor", color(black)},
                                {"realTimeToGameTimeRatio", 0}};
        nlohmann::json objects = nlohmann::json::array();
        // The clock's field for a probe has the same name as the probe's object, so one string
        // serves as id, as field name and, behind "#", as reference.
        for (const std::string& probe : probes) {
            objects.push_back({{"id", probe}});
            clock[probe] = "#" + probe;
        }
        // Merged after the defaults and the probes, so a test's own settings win over both.
        clock.update(settings);
        objects.push_back({{"id", "clock"}, {"components", {clock}}});
        // The scene's own sky and ambient light match no phase, so a phase that failed to apply
        // would show.
        t.load({{"render", {{"sky", "AuthoredSky"}, {"ambient", {0.7, 0.7, 0.7, 1}}}}, {"objects", objects}});
    }

    atmosphere::FastClockSky& clock() { return *t.object("clock").getComponent<atmosphere::FastClockSky>(); }
    // Joins the names of the active probes with "+". Two left on at once would read
    // "ProbeDay+ProbeDusk" and fail the comparison, so the checks also prove that the others are
    // off.
    std::string shownProbe() {
        std::string shown;
        for (const std::string& probe : probes)
            if (t.object(probe).activeSelf())
                shown += (shown.empty() ? "" : "+") + probe;
        return shown;
    }

    TestWorld t;
};

// Counts info lines whose whole text is equal, so a test can tell a message logged once from one
// repeated.
int linesWith(const std::string& text) {
    const auto& lines = log::entries();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const log::Entry& e) {
        return e.level == log::Level::Info && e.text == text;
    }));
}

TEST(FastClockSky, EachHourSwitchesToItsPhase) {
    struct Case {
        int hour;
        std::string sky;
        math::Color fog, light;
        std::string probe, message;
    };
    const std::string morning = "Morning Skybox (06:00 - 09:00)", day = "Daytime Skybox (09:00 - 15:00)",
                      evening = "Evening Skybox (15:00 - 18:00)", night = "Night Skybox (18:00 - 06:00)";
    // The hours sit on both sides of each boundary: 5 and 6, 8 and 9, 14 and 15, 17 and 18. Hours
    // outside the day, 24 and -1, count as night.
    const std::vector<Case> cases{
        {0, "NightSky", black, nightLight, "ProbeNight", night},
        {5, "NightSky", black, nightLight, "ProbeNight", night},
        {6, "MorningSky", dayFog, dayLight, "ProbeDay", morning},
        {8, "MorningSky", dayFog, dayLight, "ProbeDay", morning},
        {9, "DaySky", dayFog, dayLight, "ProbeDay", day},
        {14, "DaySky", dayFog, dayLight, "ProbeDay", day},
        {15, "DuskSky", duskFog, duskLight, "ProbeDusk", evening},
        {17, "DuskSky", duskFog, duskLight, "ProbeDusk", evening},
        {18, "NightSky", black, nightLight, "ProbeNight", night},
        {23, "NightSky", black, nightLight, "ProbeNight", night},
        {24, "NightSky", black, nightLight, "ProbeNight", night},
        {-1, "NightSky", black, nightLight, "ProbeNight", night},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("hour " + std::to_string(c.hour));
        // A new scene for each hour starts from the authored sky. The phase's message goes with a
        // change of sky, so a scene shared between hours 6 and 8 would not log it the second time.
        SkyClock s;
        // Cleared after the scene is built, so the count covers the call below alone.
        log::clear();
        s.clock().UpdateSkybox(c.hour);
        const RenderSettings& render = s.t.world.render;
        EXPECT_EQ(render.sky.name, c.sky);
        EXPECT_EQ(render.fog.color, c.fog);
        EXPECT_EQ(render.ambient, c.light);
        EXPECT_EQ(s.shownProbe(), c.probe);
        EXPECT_EQ(linesWith(c.message), 1);
    }
}

TEST(FastClockSky, StartAppliesThePhaseAndTheFirstFrameAppliesItAgainWithoutRelogging) {
    SkyClock s(nlohmann::json{{"startHour", 7}});
    s.t.frames(1);
    EXPECT_EQ(s.t.world.render.sky.name, "MorningSky");
    EXPECT_EQ(s.shownProbe(), "ProbeDay");
    EXPECT_EQ(linesWith("Time is now 7:00"), 1);
    EXPECT_EQ(linesWith("Morning Skybox (06:00 - 09:00)"), 1) << "the sky was already set the second time";
    EXPECT_EQ(s.clock().lastHour, 7);
}

TEST(FastClockSky, APhaseIsReappliedOnlyWhenTheHourChanges) {
    SkyClock s(nlohmann::json{{"startHour", 10}, {"startMinute", 15}});
    s.t.frames(1);
    // A colour that no phase uses, standing for a change made by other code; if the clock applied
    // its phase each frame, it would be overwritten.
    const math::Color elsewhere{0.4f, 0.5f, 0.6f, 1};
    s.t.world.render.ambient = elsewhere;
    s.t.frames(5);
    EXPECT_EQ(s.t.world.render.ambient, elsewhere) << "a change made within the hour stays";

    log::clear();
    s.clock().SetTime(20, 0);
    // SetTime only moves the time; the next frame finds hour 20 in place of 10 and applies the
    // night.
    s.t.frames(1);
    EXPECT_EQ(linesWith("Time is now 20:00"), 1);
    EXPECT_EQ(s.t.world.render.sky.name, "NightSky");
    EXPECT_EQ(s.t.world.render.ambient, nightLight);
    EXPECT_EQ(s.shownProbe(), "ProbeNight");
}

TEST(FastClockSky, TheRunningClockSwitchesPhaseAtTheFullHour) {
    SkyClock s(nlohmann::json{{"startHour", 14}, {"startMinute", 59}, {"realTimeToGameTimeRatio", 60}});
    // At ratio 60 a frame of 0.25 s is 15 game seconds, so three frames reach 14:59:45 and the
    // fourth lands exactly on 15:00.
    s.t.frames(3, 0.25f);
    EXPECT_EQ(s.t.world.render.sky.name, "DaySky") << "14:59:45";
    s.t.frames(1, 0.25f);
    EXPECT_EQ(s.t.world.render.sky.name, "DuskSky");
    EXPECT_EQ(s.t.world.render.fog.color, duskFog);
    EXPECT_EQ(s.shownProbe(), "ProbeDusk");
    EXPECT_EQ(linesWith("Time is now 15:00"), 1);
}

TEST(FastClockSky, MorningAndDayDifferOnlyInTheSky) {
    SkyClock s;
    s.clock().UpdateSkybox(7);
    // A copy, not a reference: the next UpdateSkybox changes the world's settings in place, and
    // the comparison needs the old ones.
    const RenderSettings morning = s.t.world.render;
    const std::string morningProbe = s.shownProbe();
    s.clock().UpdateSkybox(10);
    EXPECT_NE(s.t.world.render.sky, morning.sky);
    EXPECT_EQ(s.t.world.render.fog.color, morning.fog.color);
    EXPECT_EQ(s.t.world.render.ambient, morning.ambient);
    EXPECT_EQ(s.shownProbe(), morningProbe);
}

TEST(FastClockSky, AnEmptySkyKeepsTheCurrentSkyButTheRestOfThePhaseApplies) {
    SkyClock s(nlohmann::json{{"skyboxNight", nullptr}});
    log::clear();
    s.clock().UpdateSkybox(22);
    EXPECT_EQ(s.t.world.render.sky.name, "AuthoredSky");
    // The message belongs to the change of sky, so with no night sky to set it is not logged
    // either.
    EXPECT_EQ(linesWith("Night Skybox (18:00 - 06:00)"), 0);
    EXPECT_EQ(s.t.world.render.ambient, nightLight);
    EXPECT_EQ(s.shownProbe(), "ProbeNight");
}

TEST(FastClockSky, AMissingProbeIsLoggedAndTheSkyFogAndLightStillApply) {
    // Only the dusk probe is emptied, and hour 16 is the phase that needs it.
    SkyClock s(nlohmann::json{{"ProbeDusk", nullptr}});
    log::clear();
    s.clock().UpdateSkybox(16);
    EXPECT_TRUE(logged(log::Level::Error, "FastClockSky on 'clock': ProbeDusk is not set"));
    EXPECT_EQ(s.t.world.render.sky.name, "DuskSky");
    EXPECT_EQ(s.t.world.render.fog.color, duskFog);
    EXPECT_EQ(s.t.world.render.ambient, duskLight);
    // UpdateSkybox(16) applied a phase without moving the clock's own time, so the frames go on
    // from the start at midnight and the last hour is 0.
    s.t.frames(3);
    EXPECT_EQ(s.clock().lastHour, 0) << "the clock runs on";
}

} // namespace
} // namespace hari::test
