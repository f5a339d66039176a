/*
 * Runs the same checks over three clock components that turn real seconds into a time of day and
 * show it in a text widget. The clocks are reached through a table of small functions, so one test
 * body can load, read and set each kind. A test builds a scene around a clock, runs frames, then
 * compares the stored game time, in seconds since midnight, or the text of the "display" object.
 * Further tests call SetTime by name from a button, a clip event and an input timeline, and check
 * its arguments and the formatting of the text.
 */
#include "support/TestWorld.h"

#include "engine/animation/ClipAnimation.h"
#include "engine/input/InputTimeline.h"
#include "engine/ui/Text.h"
#include "game/atmosphere/FastClockController.h"
#include "game/atmosphere/FastClockSky.h"
#include "game/atmosphere/FastHourMinuteClockController.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hari::test {
namespace {

// A quarter second is exact in binary, so game time adds up without rounding drift.
constexpr float quarter = 0.25f;

// One of the three clocks, reached through its own type.
struct ClockKind {
    // The component's name in a scene, and the first half of an operation name such as
    // "FastClockSky.SetTime".
    std::string type;
    // Returns a reference, so a test can write the clock's time as well as read it.
    std::function<float&(GameObject&)> time;
    std::function<void(GameObject&, int, int)> setTime;
};

// Binds the accessors to one component type. Each lambda names C itself, so the clocks need
// nothing in common but a currentGameTime and a SetTime(hour, minute).
template <typename C>
ClockKind kind(std::string type) {
    return {std::move(type), [](GameObject& o) -> float& { return o.getComponent<C>()->currentGameTime; },
            [](GameObject& o, int h, int m) { o.getComponent<C>()->SetTime(h, m); }};
}

// The order matters in one place: the test for minutes cut to tens takes the second entry by its
// index.
const std::vector<ClockKind> clocks{kind<atmosphere::FastClockController>("FastClockController"),
                                    kind<atmosphere::FastHourMinuteClockController>("FastHourMinuteClockController"),
                                    kind<atmosphere::FastClockSky>("FastClockSky")};

// A scene with a clock of `type` showing its time in the text widget "display"; the sky
// clock gets its three probes.
void loadClock(TestWorld& t, const std::string& type, nlohmann::json clock = nlohmann::json::object()) {
    // `clock` is a copy of the caller's settings. A "clockText" already there is kept, even if it
    // is null, which is how a test loads a clock without a display.
    clock["type"] = type;
    if (!clock.contains("clockText"))
        clock["clockText"] = "#display";
    nlohmann::json objects = {{{"id", "display"}, {"components", {{{"type", "Text"}}}}}};
    if (type == "FastClockSky")
        for (const std::string probe : {"ProbeDay", "ProbeDusk", "ProbeNight"}) {
            objects.push_back({{"id", probe}});
            clock[probe] = "#" + probe;
        }
    // The clock is its object's single component, so a test may also reach it as the first one.
    objects.push_back({{"id", "clock"}, {"components", {clock}}});
    t.load({{"objects", objects}});
}

// The widget's own text as the clock last wrote it, not what was drawn.
std::string shown(TestWorld& t) { return t.object("display").getComponent<Text>()->text; }

TEST(GameClock, RunsRatioTimesFasterFromItsStartTime) {
    for (const ClockKind& k : clocks) {
        SCOPED_TRACE(k.type);
        TestWorld t;
        loadClock(t, k.type);
        // 90 s at the default ratio of 60 are 5400 game seconds, an hour and a half from the
        // default start at midnight.
        t.run(90.0f, quarter);
        EXPECT_EQ(shown(t), "01:30") << "ratio 60 turns 90 seconds into 90 minutes";

        TestWorld fast;
        loadClock(fast, k.type, {{"startHour", 22}, {"realTimeToGameTimeRatio", 120}});
        // 10 s at ratio 120 are 1200 game seconds, 20 minutes after 22:00.
        fast.run(10.0f, quarter);
        EXPECT_EQ(shown(fast), "22:20");
    }
}

TEST(GameClock, StartsAtItsStartHourAndMinute) {
    for (const ClockKind& k : clocks) {
        SCOPED_TRACE(k.type);
        // The hour-and-minute clock is given no start minute here and is expected to start on the
        // full hour.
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
    // Minutes are cut down, not rounded: 59 shows as 50, and 9 as 00.
    for (const Case& c : {Case{7, 59, "07:50"}, Case{8, 0, "08:00"}, Case{8, 9, "08:00"}, Case{23, 10, "23:10"}}) {
        TestWorld t;
        loadClock(t, "FastHourMinuteClockController", {{"realTimeToGameTimeRatio", 0}});
        t.frames(1);
        // Entry 1 is FastHourMinuteClockController, the type loaded above; another entry would
        // look for a component that this object lacks.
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
        // Puts the clock one second before the end of the day of 86400 seconds, so the next
        // frame's step of 25 crosses it.
        k.time(t.object("clock")) = 86399.0f;
        t.frames(1, quarter);
        EXPECT_EQ(k.time(t.object("clock")), 0.0f);
        EXPECT_EQ(shown(t), "00:00");
        // The first frame after midnight adds its full 25 seconds to the 0, so the reset costs no
        // later time.
        t.frames(1, quarter);
        EXPECT_EQ(k.time(t.object("clock")), 25.0f) << "counting goes on from midnight";
    }
}

TEST(GameClock, TimesOutsideTheDayStartAgainAtMidnight) {
    struct Case {
        std::string what;
        nlohmann::json settings;
    };
    // Hour 30 would be 108000 seconds and hour -3 would be -10800, both outside the day. The
    // backwards clock starts inside it and drops below 0 with its first step of -15 seconds.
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
            // Compares the hour alone, since the cases need not agree on how far past midnight
            // they are.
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
        // The stored time changes at once, to 74400 seconds, while the text waits for the next
        // frame.
        EXPECT_EQ(k.time(t.object("clock")), 20.0f * 3600 + 40 * 60);
        t.frames(1);
        EXPECT_EQ(shown(t), "20:40");
    }
}

TEST(GameClock, AScenesButtonsClipsAndTimelineCallSetTimeWithHourAndMinute) {
    for (const ClockKind& k : clocks) {
        SCOPED_TRACE(k.type);
        const std::string setTime = k.type + ".SetTime";
        nlohmann::json clock = {{"type", k.type}, {"startHour", 10}, {"realTimeToGameTimeRatio", 0}};
        nlohmann::json objects = nlohmann::json::array();
        if (k.type == "FastClockSky")
            for (const std::string probe : {"ProbeDay", "ProbeDusk", "ProbeNight"}) {
                objects.push_back({{"id", probe}});
                clock[probe] = "#" + probe;
            }
        // A clip with a single event at its very start, whose "arg" array holds the hour and the
        // minute.
        const nlohmann::json dusk = {{"name", "Dusk"}, {"events", {{{"t", 0}, {"call", setTime}, {"arg", {18, 30}}}}}};
        // Clock and animation sit on the same object, and the clip's event names the clock's
        // operation without a target.
        objects.push_back({{"id", "clock"}, {"components", {clock, {{"type", "ClipAnimation"}, {"clips", {dusk}}}}}});
        objects.push_back(
            {{"id", "evening"},
             {"components",
              {{{"type", "Button"}, {"onClick", {{{"target", "#clock"}, {"call", setTime}, {"arg", {20, 40}}}}}}}}});
        TestWorld t;
        t.load({{"objects", objects}});
        t.frames(1);
        GameObject& object = t.object("clock");
        // The seconds since midnight that SetTime should store: at(18, 30) is 66600. The three
        // callers use different times, so a call that did nothing leaves the previous time and
        // fails.
        auto at = [](int hour, int minute) { return static_cast<float>(hour * 3600 + minute * 60); };

        ASSERT_TRUE(t.world.call(*t.object("evening").components().front(), "Press"));
        EXPECT_EQ(k.time(object), at(20, 40)) << "a button binds both arguments";

        // Playing only starts the clip; its event goes out in the frame run next.
        ASSERT_TRUE(t.world.call(*object.getComponent<ClipAnimation>(), "play", std::string("Dusk")));
        t.frames(1);
        EXPECT_EQ(k.time(object), at(18, 30)) << "a clip event passes both arguments";

        std::string error;
        // A step names its target as "#object/Type.Operation" and gives its arguments as an array.
        std::optional<InputTimeline> steps = InputTimeline::fromJson(
            nlohmann::json::parse(R"([{"frame": 0, "call": "#clock/)" + setTime + R"(", "args": [7, 50]}])"),
            "steps.json", error);
        ASSERT_TRUE(steps) << error;
        // The step is set for frame 0 and is run here as due at frame 1. No world frame is needed
        // before the check, as the call is made directly.
        steps->runDue(t.world, 1, 0.0);
        EXPECT_EQ(k.time(object), at(7, 50)) << "the timeline passes both arguments";
        EXPECT_FALSE(logged(log::Level::Error, ""));
    }
}

TEST(GameClock, SetTimeRefusesArgumentsThatDoNotFit) {
    TestWorld t;
    loadClock(t, "FastClockController", {{"startHour", 10}, {"realTimeToGameTimeRatio", 0}});
    Component& clock = *t.object("clock").components().front();
    // In turn: no argument, one too few, a fraction, a number written as text, and one too many.
    for (const Args& wrong : {Args{}, Args{20}, Args{20, 1.5f}, Args{20, std::string("40")}, Args{1, 2, 3}}) {
        // Cleared for each case, so the error found must come from this call and not from the one
        // before.
        log::clear();
        EXPECT_FALSE(t.world.call(clock, "SetTime", wrong));
        EXPECT_TRUE(
            logged(log::Level::Error, "FastClockController.SetTime of 'clock' takes 2 arguments: an int and an int"));
    }
    // 20.0f has no fraction and is taken as the int 20, unlike the 1.5f refused above.
    EXPECT_TRUE(t.world.call(clock, "SetTime", Args{20.0f, 30}));
    EXPECT_EQ(t.object("clock").getComponent<atmosphere::FastClockController>()->currentGameTime,
              20.0f * 3600 + 30 * 60)
        << "a whole float is an int";
}

TEST(GameClock, FormatsTwentyFourAndTwelveHourText) {
    struct Case {
        int hour, minute;
        std::string h24, h12;
    };
    // The twelve-hour text has two special hours: 0 reads 12 AM, and 12 stays 12 but turns to PM.
    // From 13 on, 12 is taken off, so 13:15 reads 01:15 PM, still with two digits.
    const std::vector<Case> cases{
        {0, 0, "00:00", "12:00 AM"},   {7, 5, "07:05", "07:05 AM"},   {11, 59, "11:59", "11:59 AM"},
        {12, 0, "12:00", "12:00 PM"},  {12, 30, "12:30", "12:30 PM"}, {13, 15, "13:15", "01:15 PM"},
        {18, 40, "18:40", "06:40 PM"}, {23, 59, "23:59", "11:59 PM"},
    };
    // Made without a world or an object: formatting needs just the hour, the minute and the format
    // flag.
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
        // Hour 13 differs from its twelve-hour form, so the expected text proves both the changed
        // hour and the PM.
        loadClock(t, k.type, {{"startHour", 13}, {"use24HourFormat", false}, {"realTimeToGameTimeRatio", 0}});
        t.frames(1);
        EXPECT_EQ(shown(t), "01:00 PM");
    }
}

TEST(GameClock, RunsWithoutATextWidget) {
    for (const ClockKind& k : clocks) {
        SCOPED_TRACE(k.type);
        TestWorld t;
        // The null stays in the settings, so the clock has no text widget although the "display"
        // object is still in the scene.
        loadClock(t, k.type, {{"clockText", nullptr}});
        t.run(60.0f, quarter);
        // The clock counts on without a display: 60 s at ratio 60 make 3600 game seconds, one
        // hour.
        EXPECT_EQ(k.time(t.object("clock")), 3600.0f);
        EXPECT_EQ(shown(t), "");
        EXPECT_FALSE(log::contains(log::Level::Error, "clockText"));
    }
}

} // namespace
} // namespace hari::test
