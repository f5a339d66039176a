#include "support/TestWorld.h"

#include "engine/ui/Text.h"
#include "game/atmosphere/FastClockController.h"
#include "game/atmosphere/FastClockSky.h"
#include "game/atmosphere/FastHourMinuteClockController.h"

#include <functional>
#include <string>
#include <vector>

namespace hari::test {
namespace {

// A quarter second is exact in binary, so game time adds up without rounding drift.
constexpr float quarter = 0.25f;

// One of the three clocks, reached through its own type.
struct ClockKind {
    std::string type;
    std::function<float&(GameObject&)> time;
    std::function<void(GameObject&, int, int)> setTime;
};

template <typename C>
ClockKind kind(std::string type) {
    return {std::move(type), [](GameObject& o) -> float& { return o.getComponent<C>()->currentGameTime; },
            [](GameObject& o, int h, int m) { o.getComponent<C>()->SetTime(h, m); }};
}

const std::vector<ClockKind> clocks{kind<atmosphere::FastClockController>("FastClockController"),
                                    kind<atmosphere::FastHourMinuteClockController>("FastHourMinuteClockController"),
                                    kind<atmosphere::FastClockSky>("FastClockSky")};

// A scene with a clock of `type` showing its time in the text widget "display"; the sky
// clock gets its three probes.
void loadClock(TestWorld& t, const std::string& type, nlohmann::json clock = nlohmann::json::object()) {
    clock["type"] = type;
    if (!clock.contains("clockText"))
        clock["clockText"] = "#display";
    nlohmann::json objects = {{{"id", "display"}, {"components", {{{"type", "Text"}}}}}};
    if (type == "FastClockSky")
        for (const std::string probe : {"ProbeDay", "ProbeDusk", "ProbeNight"}) {
            objects.push_back({{"id", probe}});
            clock[probe] = "#" + probe;
        }
    objects.push_back({{"id", "clock"}, {"components", {clock}}});
    t.load({{"objects", objects}});
}

std::string shown(TestWorld& t) { return t.object("display").getComponent<Text>()->text; }

TEST(GameClock, RunsRatioTimesFasterFromItsStartTime) {
    for (const ClockKind& k : clocks) {
        SCOPED_TRACE(k.type);
        TestWorld t;
        loadClock(t, k.type);
        t.run(90.0f, quarter);
        EXPECT_EQ(shown(t), "01:30") << "ratio 60 turns 90 seconds into 90 minutes";

        TestWorld fast;
        loadClock(fast, k.type, {{"startHour", 22}, {"realTimeToGameTimeRatio", 120}});
        fast.run(10.0f, quarter);
        EXPECT_EQ(shown(fast), "22:20");
    }
}

TEST(GameClock, StartsAtItsStartHourAndMinute) {
    for (const ClockKind& k : clocks) {
        SCOPED_TRACE(k.type);
        const bool hourOnly = k.type == "FastHourMinuteClockController";
        nlohmann::json settings = {{"startHour", 7}, {"realTimeToGameTimeRatio", 0}};
        if (!hourOnly)
            settings["startMinute"] = 35;
        TestWorld t;
        loadClock(t, k.type, settings);
        t.frames(1);
        EXPECT_EQ(shown(t), hourOnly ? "07:00" : "07:35");
    }
}

TEST(GameClock, HourMinuteClockCutsMinutesDownToTens) {
    struct Case {
        int hour, minute;
        std::string text;
    };
    for (const Case& c : {Case{7, 59, "07:50"}, Case{8, 0, "08:00"}, Case{8, 9, "08:00"}, Case{23, 10, "23:10"}}) {
        TestWorld t;
        loadClock(t, "FastHourMinuteClockController", {{"realTimeToGameTimeRatio", 0}});
        t.frames(1);
        clocks[1].setTime(t.object("clock"), c.hour, c.minute);
        t.frames(1);
        EXPECT_EQ(shown(t), c.text) << c.hour << ":" << c.minute;
    }
}

TEST(GameClock, MidnightResetsToExactlyZeroWithoutCarrying) {
    for (const ClockKind& k : clocks) {
        SCOPED_TRACE(k.type);
        TestWorld t;
        // 25 game seconds a frame: 86399 + 25 would carry 24 seconds past midnight.
        loadClock(t, k.type, {{"realTimeToGameTimeRatio", 100}});
        t.frames(1, quarter);
        k.time(t.object("clock")) = 86399.0f;
        t.frames(1, quarter);
        EXPECT_EQ(k.time(t.object("clock")), 0.0f);
        EXPECT_EQ(shown(t), "00:00");
        t.frames(1, quarter);
        EXPECT_EQ(k.time(t.object("clock")), 25.0f) << "counting goes on from midnight";
    }
}

TEST(GameClock, TimesOutsideTheDayStartAgainAtMidnight) {
    struct Case {
        std::string what;
        nlohmann::json settings;
    };
    const std::vector<Case> cases{
        {"start hour past the day", {{"startHour", 30}}},
        {"clock run backwards", {{"startHour", 0}, {"realTimeToGameTimeRatio", -60}}},
        {"negative start hour", {{"startHour", -3}}},
    };
    for (const ClockKind& k : clocks)
        for (const Case& c : cases) {
            SCOPED_TRACE(k.type + ": " + c.what);
            TestWorld t;
            loadClock(t, k.type, c.settings);
            t.frames(3, quarter);
            const float time = k.time(t.object("clock"));
            EXPECT_GE(time, 0.0f);
            EXPECT_LT(time, 86400.0f);
            EXPECT_EQ(shown(t).substr(0, 3), "00:");
        }
}

TEST(GameClock, SetTimeMovesTheClockAndTheDisplayFollowsOnTheNextFrame) {
    for (const ClockKind& k : clocks) {
        SCOPED_TRACE(k.type);
        TestWorld t;
        loadClock(t, k.type, {{"startHour", 10}, {"realTimeToGameTimeRatio", 0}});
        t.frames(1);
        EXPECT_EQ(shown(t), "10:00");
        k.setTime(t.object("clock"), 20, 40);
        EXPECT_EQ(k.time(t.object("clock")), 20.0f * 3600 + 40 * 60);
        t.frames(1);
        EXPECT_EQ(shown(t), "20:40");
    }
}

TEST(GameClock, FormatsTwentyFourAndTwelveHourText) {
    struct Case {
        int hour, minute;
        std::string h24, h12;
    };
    const std::vector<Case> cases{
        {0, 0, "00:00", "12:00 AM"},   {7, 5, "07:05", "07:05 AM"},   {11, 59, "11:59", "11:59 AM"},
        {12, 0, "12:00", "12:00 PM"},  {12, 30, "12:30", "12:30 PM"}, {13, 15, "13:15", "01:15 PM"},
        {18, 40, "18:40", "06:40 PM"}, {23, 59, "23:59", "11:59 PM"},
    };
    atmosphere::FastClockController clock;
    for (const Case& c : cases) {
        clock.use24HourFormat = true;
        EXPECT_EQ(clock.FormatTime(c.hour, c.minute), c.h24);
        clock.use24HourFormat = false;
        EXPECT_EQ(clock.FormatTime(c.hour, c.minute), c.h12);
    }
}

TEST(GameClock, TwelveHourClockShowsAmAndPmAsItRuns) {
    for (const ClockKind& k : clocks) {
        SCOPED_TRACE(k.type);
        TestWorld t;
        loadClock(t, k.type, {{"startHour", 13}, {"use24HourFormat", false}, {"realTimeToGameTimeRatio", 0}});
        t.frames(1);
        EXPECT_EQ(shown(t), "01:00 PM");
    }
}

TEST(GameClock, RunsWithoutATextWidget) {
    for (const ClockKind& k : clocks) {
        SCOPED_TRACE(k.type);
        TestWorld t;
        loadClock(t, k.type, {{"clockText", nullptr}});
        t.run(60.0f, quarter);
        EXPECT_EQ(k.time(t.object("clock")), 3600.0f);
        EXPECT_EQ(shown(t), "");
        EXPECT_FALSE(log::contains(log::Level::Error, "clockText"));
    }
}

} // namespace
} // namespace hari::test
