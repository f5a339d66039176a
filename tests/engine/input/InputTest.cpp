/*
 * Checks how named controls become button, key and axis readings, and how bindings are loaded and
 * rejected. Input works in two steps: press, release and setAxis only note what was fed, and the
 * next beginFrame turns it into held states, edges and smoothed axis values, so the tests feed
 * first, begin a frame and then read. take and reset are the calls that cut across this, one
 * hiding readings in the middle of a frame and the other dropping what was held. Problems are
 * reported through the shared log, which the tests silence, clear and search.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace hari {
namespace {

using nlohmann::json;

// Seconds per frame. With the bindings below, a smoothed axis gains 3 * 0.1 = 0.3 per frame while
// pushed and falls back 5 * 0.1 = 0.5 per frame when let go; the expected figures in the tests
// come from these two steps.
constexpr float frame = 0.1f;

// Gravity differs from sensitivity so that a swap of the two shows in the figures.
const json bindings = json::parse(R"({
  "buttons": {
    "Fire1": ["left ctrl", "mouse 0"],
    "A": ["joystick button 0"],
    "e": ["e"]
  },
  "axes": {
    "Horizontal": {"negative": ["a", "left"], "positive": ["d", "right"],
                   "gravity": 5, "sensitivity": 3, "dead": 0.001, "snap": true},
    "Drift": {"negative": ["j"], "positive": ["l"], "gravity": 5, "sensitivity": 3},
    "Mouse X": {"source": "mouse x"}
  }
})");

// Loads the shared bindings for each test. Their names overlap on purpose-built points: "A" is a
// button bound to the pad while "a" is a key of Horizontal, and "e" is both a button and the key
// it is bound to.
class InputTest : public ::testing::Test {
protected:
    // The log outlives a single test, so it is cleared here; otherwise errors from an earlier test
    // would be counted in this one.
    void SetUp() override {
        log::setEcho(false);
        log::clear();
        ASSERT_TRUE(input.loadBindings(bindings, "test bindings"));
    }
    void TearDown() override { log::setEcho(true); }

    // Whatever was fed before the call takes effect in the first of these frames; the later ones
    // see no new input, so edges fade and smoothing moves on.
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            input.beginFrame(frame);
    }

    Input input;
};

// Gives a count and not just a yes or no, so that a test can tell an error logged once from one
// repeated on each read.
std::size_t errorsContaining(std::string_view text) {
    const auto& entries = log::entries();
    return std::count_if(entries.begin(), entries.end(), [text](const log::Entry& e) {
        return e.level == log::Level::Error && e.text.find(text) != std::string::npos;
    });
}

// One frame's feeding and the readings expected after it. down and up are edges that last a single
// frame, while held spans the frames between them.
struct EdgeStep {
    const char* feed; // "press", "release" or "" before the frame
    bool down;
    bool held;
    bool up;
};

// The steps include a press while already held and a release while already released; neither may
// produce a new edge. Feeding the button by name or through either of its keys must read the same.
TEST_F(InputTest, ButtonEdgesAcrossFramesForEveryWayOfFeedingIt) {
    const EdgeStep steps[] = {
        {"", false, false, false},        {"press", true, true, false},    {"", false, true, false},
        {"press", false, true, false},    {"release", false, false, true}, {"", false, false, false},
        {"release", false, false, false},
    };
    for (const char* control : {"Fire1", "left ctrl", "mouse 0"}) {
        // Starts each control from a released state, so that a pass does not lean on what the
        // previous control left behind.
        input.reset();
        for (std::size_t i = 0; i < std::size(steps); ++i) {
            const EdgeStep& step = steps[i];
            if (std::string_view(step.feed) == "press")
                input.press(control);
            else if (std::string_view(step.feed) == "release")
                input.release(control);
            input.beginFrame(frame);
            SCOPED_TRACE(testing::Message() << control << ", frame " << i);
            EXPECT_EQ(input.getButtonDown("Fire1"), step.down);
            EXPECT_EQ(input.getButton("Fire1"), step.held);
            EXPECT_EQ(input.getButtonUp("Fire1"), step.up);
        }
    }
    // Repeated presses and releases are ordinary input, so they must not be logged, and neither
    // must the three control names.
    EXPECT_TRUE(log::entries().empty());
}

// Both events arrive before the frame begins, so looking only at the final state would lose the
// tap. The press is shown in the first frame and the release is put off to the second, for a
// button and for a plain key alike.
TEST_F(InputTest, TapWithinOneFrameIsDownThenUpNextFrame) {
    input.press("Fire1");
    input.release("Fire1");
    input.press("Return");
    input.release("Return");
    input.beginFrame(frame);
    EXPECT_TRUE(input.getButtonDown("Fire1"));
    EXPECT_TRUE(input.getButton("Fire1"));
    EXPECT_FALSE(input.getButtonUp("Fire1"));
    EXPECT_TRUE(input.getKeyDown("Return"));

    input.beginFrame(frame);
    EXPECT_FALSE(input.getButtonDown("Fire1"));
    EXPECT_FALSE(input.getButton("Fire1"));
    EXPECT_TRUE(input.getButtonUp("Fire1"));
    EXPECT_TRUE(input.getKeyUp("Return"));

    input.beginFrame(frame);
    EXPECT_FALSE(input.getButtonUp("Fire1"));
    EXPECT_FALSE(input.getKeyUp("Return"));
}

TEST_F(InputTest, ButtonIsHeldWhileAnyBoundKeyIs) {
    input.press("left ctrl");
    frames(1);
    input.press("mouse 0");
    frames(1);
    EXPECT_FALSE(input.getButtonDown("Fire1")) << "a second key adds no edge";
    // The other key is still down, so the button stays held without an up edge; edges follow the
    // combined state of the bound keys and not each key by itself.
    input.release("left ctrl");
    frames(1);
    EXPECT_TRUE(input.getButton("Fire1"));
    EXPECT_FALSE(input.getButtonUp("Fire1"));
    input.release("mouse 0");
    frames(1);
    EXPECT_TRUE(input.getButtonUp("Fire1"));
}

// Button names are matched with their case and are tried first. "A" therefore presses the button,
// while "R", which names no button, falls through to the key r.
TEST_F(InputTest, KeysIgnoreCaseButButtonNamesWinOverKeys) {
    input.press("Escape");
    input.press("R");
    input.press("A");
    frames(1);
    EXPECT_TRUE(input.getKeyDown("escape"));
    EXPECT_TRUE(input.getKey("r"));
    EXPECT_TRUE(input.getButtonDown("A"));
    EXPECT_FALSE(input.getKey("a")) << "pressing the button A must not press the key a";
    // The key a is the negative side of Horizontal, so this would read -1 if the press had reached
    // the key.
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), 0.0f);
    EXPECT_TRUE(input.isKey("Return"));
    EXPECT_TRUE(input.isButton("e"));
    EXPECT_FALSE(input.isButton("E"));
    EXPECT_TRUE(input.isAxis("Mouse X"));
}

// Traced through the steps: d climbs 0.3, 0.6, 0.9 and then stops at 1 instead of 1.2; letting go
// falls to 0.5 and 0. Holding a gives -0.3, adding d cancels the raw value to 0 and gravity brings
// the smoothed one back without overshooting, and releasing a leaves d to start again at 0.3.
TEST_F(InputTest, SmoothedAxisFollowsSensitivityAndGravityWhileRawJumps) {
    struct Step {
        const char* press;
        const char* release;
        float raw;
        float smoothed;
    };
    const Step steps[] = {
        {"d", nullptr, 1, 0.3f},   {nullptr, nullptr, 1, 0.6f}, {nullptr, nullptr, 1, 0.9f},
        {nullptr, nullptr, 1, 1},  {nullptr, "d", 0, 0.5f},     {nullptr, nullptr, 0, 0},
        {"a", nullptr, -1, -0.3f}, {"d", nullptr, 0, 0},        {nullptr, "a", 1, 0.3f},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        if (steps[i].press)
            input.press(steps[i].press);
        if (steps[i].release)
            input.release(steps[i].release);
        input.beginFrame(frame);
        SCOPED_TRACE(testing::Message() << "frame " << i);
        EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), steps[i].raw);
        EXPECT_NEAR(input.getAxis("Horizontal"), steps[i].smoothed, 1e-5f);
    }
}

// Both axes stand at 0.6 when the direction is reversed. With snap the value drops to 0 first and
// then moves to -0.3; without it the value only moves from 0.6 to 0.3. The step is that of
// sensitivity, as gravity would have left 0.1.
TEST_F(InputTest, SnapJumpsThroughZeroOnlyWhenSet) {
    struct Case {
        const char* axis;
        const char* negative;
        const char* positive;
        float afterReverse;
    };
    for (const Case& c : {Case{"Horizontal", "a", "d", -0.3f}, Case{"Drift", "j", "l", 0.3f}}) {
        input.reset();
        input.press(c.positive);
        frames(2);
        ASSERT_NEAR(input.getAxis(c.axis), 0.6f, 1e-5f);
        input.release(c.positive);
        input.press(c.negative);
        frames(1);
        EXPECT_NEAR(input.getAxis(c.axis), c.afterReverse, 1e-5f) << c.axis;
    }
}

TEST_F(InputTest, FedKeyboardAxisIsSmoothedAndKeysWinOverIt) {
    input.setAxis("Horizontal", 0.5f);
    frames(1);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), 0.5f);
    // Smoothing moves towards the fed 0.5 by 0.3 a frame, so the second frame stops at 0.5 and
    // does not run on to 0.6.
    EXPECT_NEAR(input.getAxis("Horizontal"), 0.3f, 1e-5f);
    frames(1);
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.5f);
    // The fed 0.5 is still in place here, which is what makes the -1 show that a held key beats
    // it.
    input.press("left");
    frames(1);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), -1.0f);
    input.release("left");
    input.setAxis("Horizontal", 0.0005f);
    frames(1);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), 0.0f) << "below the dead zone";
}

TEST_F(InputTest, MouseAxisReadsTheGivenValueUnsmoothed) {
    input.setAxis("Mouse X", 2.5f);
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 0.0f) << "fed values wait for the frame";
    frames(1);
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 2.5f);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Mouse X"), 2.5f);
    frames(1);
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 2.5f) << "the value holds until changed";
    // The -1 replaces the 2.5 although it is smaller in size, so the axis name and its source name
    // write to the same value here and do not compete.
    input.setAxis("mouse x", -1.0f);
    frames(1);
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), -1.0f) << "fed through its source";
}

// Uses bindings of its own, in which one axis has both keys and a stick and another has two device
// sources.
TEST(InputSourcesTest, KeysAndSourcesCombineAndTheLargerMagnitudeWins) {
    log::setEcho(false);
    Input input;
    ASSERT_TRUE(input.loadBindings(json::parse(R"({"axes": {
        "Horizontal": {"negative": ["a"], "positive": ["d"], "source": "joystick x"},
        "Look": {"source": ["mouse x", "joystick 3rd axis"]}}})"),
                                   "test bindings"));
    struct Case {
        const char* key; // held key, or ""
        float byName;    // fed as "Horizontal" (an on-screen stick)
        float stick;     // fed as "joystick x"
        float expected;
    };
    // The case of d against a stick at -1 is a tie in size, which the key wins. The last case
    // shows that an axis with keys is held to 1 even when its source is fed 3, unlike the mouse
    // axis above, which reads 2.5 as given.
    const Case cases[] = {
        {"", 0.0f, 0.4f, 0.4f},   {"", -0.7f, 0.4f, -0.7f}, {"", 0.2f, -0.6f, -0.6f},
        {"a", 0.0f, 0.5f, -1.0f}, {"d", 0.0f, -1.0f, 1.0f}, {"", 0.0f, 3.0f, 1.0f},
    };
    for (const Case& c : cases) {
        input.reset();
        if (*c.key)
            input.press(c.key);
        input.setAxis("Horizontal", c.byName);
        input.setAxis("joystick x", c.stick);
        input.beginFrame(frame);
        EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), c.expected) << c.key << " " << c.byName << " " << c.stick;
    }

    input.reset();
    input.setAxis("mouse x", 0.3f);
    input.setAxis("joystick 3rd axis", -0.8f);
    input.beginFrame(frame);
    EXPECT_FLOAT_EQ(input.getAxis("Look"), -0.8f) << "the stick is pushed further than the mouse moved";
    // Only the stick is fed again. The mouse value of 0.3 was outweighed before but not lost, so
    // it shows once the stick is back at 0.
    input.setAxis("joystick 3rd axis", 0.0f);
    input.beginFrame(frame);
    EXPECT_FLOAT_EQ(input.getAxis("Look"), 0.3f) << "each source holds its own value";
    log::setEcho(true);
}

// press would stop at the button named "e" and leave the key alone. pressKey looks among keys
// only, so the button follows through its binding, and a name that is only a button is an error.
TEST_F(InputTest, PressKeyFeedsTheKeyEvenWhenAButtonHasItsName) {
    input.pressKey("e");
    frames(1);
    EXPECT_TRUE(input.getKeyDown("e"));
    EXPECT_TRUE(input.getButtonDown("e")) << "through its binding to the key";
    input.releaseKey("e");
    frames(1);
    EXPECT_TRUE(input.getKeyUp("e"));
    EXPECT_TRUE(input.getButtonUp("e"));
    input.pressKey("Fire1");
    EXPECT_EQ(errorsContaining("Input key 'Fire1' is not a known key"), 1u);
}

TEST_F(InputTest, WhatIsTakenReadsReleasedUntilTheNextFrame) {
    input.pressKey("joystick button 0");
    input.pressKey("left ctrl");
    input.pressKey("d");
    frames(1);
    // Taking acts on the current frame at once, with no beginFrame between it and the reads. For a
    // button it also covers the bound keys; for an axis it covers the value alone.
    input.take("A");
    input.take("Horizontal");
    EXPECT_FALSE(input.getButton("A"));
    EXPECT_FALSE(input.getButtonDown("A"));
    EXPECT_FALSE(input.getKeyDown("joystick button 0")) << "the key of a taken button is taken with it";
    EXPECT_TRUE(input.getButtonDown("Fire1")) << "a button sharing nothing taken reads on";
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(input.getKey("d")) << "taking an axis leaves its keys readable";
    input.take("Unknown");
    frames(1);
    EXPECT_TRUE(input.getButton("A"));
    EXPECT_FALSE(input.getButtonDown("A")) << "the press happened in the frame it was taken";
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), 1.0f);
    // d has been held for two frames, so the value would be 0.6 here if the take had left the
    // smoothing running.
    EXPECT_NEAR(input.getAxis("Horizontal"), 0.3f, 1e-5f) << "the smoothing starts again from 0";
}

TEST_F(InputTest, ResetReleasesEverything) {
    input.press("Fire1");
    input.press("d");
    input.setAxis("Mouse X", 3.0f);
    frames(3);
    input.reset();
    frames(1);
    EXPECT_FALSE(input.getButton("Fire1"));
    // A reset is not a release: the button was held, yet no up edge follows.
    EXPECT_FALSE(input.getButtonUp("Fire1"));
    // After three frames of d the axis stood at 0.9. Had the smoothed value survived, gravity
    // would have left 0.4 here.
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 0.0f);
}

TEST_F(InputTest, UnknownNamesReadAsNothingAndAreLoggedOncePerName) {
    frames(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(input.getButton("Fire3"));
        EXPECT_FALSE(input.getButtonDown("Fire3"));
        EXPECT_FLOAT_EQ(input.getAxis("Throttle"), 0.0f);
        EXPECT_FLOAT_EQ(input.getAxisRaw("Throttle"), 0.0f);
        EXPECT_FALSE(input.getKey("hyper"));
        input.press("Fire9");
        input.setAxis("Yaw", 1.0f);
    }
    // A second unknown button gets an error of its own, so the once-only rule goes by name and not
    // by kind of control.
    EXPECT_FALSE(input.getButton("Fire4"));
    EXPECT_EQ(errorsContaining("Input button 'Fire3' is not defined in the input bindings"), 1u);
    EXPECT_EQ(errorsContaining("'Fire4'"), 1u);
    EXPECT_EQ(errorsContaining("Input axis 'Throttle' is not defined in the input bindings"), 1u);
    EXPECT_EQ(errorsContaining("Input axis 'Yaw'"), 1u);
    EXPECT_EQ(errorsContaining("Input key 'hyper'"), 1u);
    EXPECT_EQ(errorsContaining("Input control 'Fire9'"), 1u);
}

TEST(InputBindingsTest, BadEntriesAreNamedAndSkipped) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each case holds a single mistake and a piece of the message it must cause. The value 1e39
    // fits a double but not a float, and a dead zone of exactly 1 lies just outside its range.
    const Case cases[] = {
        {R"([1, 2])", "bad.json: input bindings must be a JSON object"},
        {R"({"buttons": []})", "bad.json: 'buttons' must be an object"},
        {R"({"keys": {}})", "bad.json: unknown input bindings section 'keys'"},
        {R"({"buttons": {"Fire1": "left ctrl"}})", "button 'Fire1': expected a list of key names"},
        {R"({"buttons": {"Fire1": ["lft ctrl"]}})", "button 'Fire1': \"lft ctrl\" is not a known key"},
        {R"({"buttons": {"Fire1": [3]}})", "button 'Fire1': 3 is not a known key"},
        {R"({"axes": {"H": 1}})", "axis 'H': expected an object"},
        {R"({"axes": {"H": {"gravity": 3}}})", "axis 'H': needs 'negative' or 'positive' keys"},
        {R"({"axes": {"H": {"positive": ["d"], "source": ["mouse x", 3]}}})",
         "axis 'H': source 3 is not a known device axis"},
        {R"({"axes": {"H": {"source": []}}})", "axis 'H': 'source' lists no device axis"},
        {R"({"axes": {"H": {"negative": ["a"], "positive": ["dd"]}}})",
         "axis 'H', positive: \"dd\" is not a known key"},
        {R"({"axes": {"H": {"positive": ["d"], "gravity": "3"}}})",
         "axis 'H': 'gravity' must be a number from 0 to 1000"},
        {R"({"axes": {"H": {"positive": ["d"], "gravity": 1e39}}})",
         "axis 'H': 'gravity' must be a number from 0 to 1000"},
        {R"({"axes": {"H": {"positive": ["d"], "sensitivity": -1}}})",
         "axis 'H': 'sensitivity' must be a number from 0 to 1000"},
        {R"({"axes": {"H": {"positive": ["d"], "dead": 1}}})",
         "axis 'H': 'dead' must be a number from 0 up to (not including) 1"},
        {R"({"axes": {"": {"positive": ["d"]}}})", "bad.json: an axis needs a name"},
        {R"({"buttons": {"": ["d"]}})", "bad.json: a button needs a name"},
        {R"({"axes": {"H": {"positive": ["d"], "snap": 1}}})", "axis 'H': 'snap' must be true or false"},
        {R"({"axes": {"H": {"positive": ["d"], "gravty": 3}}})", "axis 'H': unknown field 'gravty'"},
        {R"({"axes": {"M": {"source": "mouse z"}}})", "axis 'M': source \"mouse z\" is not a known"},
    };
    log::setEcho(false);
    for (const Case& c : cases) {
        // Without the clear, a message left by an earlier case could satisfy the check of a later
        // one.
        log::clear();
        Input input;
        EXPECT_FALSE(input.loadBindings(json::parse(c.json), "bad.json")) << c.json;
        EXPECT_TRUE(log::contains(log::Level::Error, c.error)) << c.json;
        // A rejected entry must not be half declared: its name stays unknown after the load.
        EXPECT_FALSE(input.isButton("Fire1") || input.isAxis("H") || input.isAxis("M")) << c.json;
    }
    log::setEcho(true);
}

TEST(InputBindingsTest, GoodEntriesBesideABadOneStayLoaded) {
    log::setEcho(false);
    log::clear();
    Input input;
    // A false result means that at least one entry was rejected, not that nothing was loaded.
    // Callers can go on with the good entries.
    EXPECT_FALSE(input.loadBindings(json::parse(R"({
        "buttons": {"Fire1": ["mouse 0"], "Jump": ["spacebar"]},
        "axes": {"H": {"positive": ["d"]}}})"),
                                    "mixed.json"));
    EXPECT_TRUE(input.isButton("Fire1"));
    EXPECT_FALSE(input.isButton("Jump"));
    EXPECT_TRUE(input.isAxis("H"));
    log::setEcho(true);
}

TEST(InputBindingsTest, FileErrorsNameTheFile) {
    log::setEcho(false);
    log::clear();
    const auto folder = std::filesystem::temp_directory_path() / "hari-input-test";
    std::filesystem::create_directories(folder);
    const auto broken = folder / "broken.json";
    const auto badKey = folder / "badkey.json";
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // the file is loaded. The JSON breaks off after the colon and cannot be parsed.
    std::ofstream(broken) << "{\"buttons\": ";
    std::ofstream(badKey) << R"({"buttons": {"Jump": ["spacebar"]}})";

    Input input;
    EXPECT_FALSE(input.loadBindings(folder / "missing.json"));
    EXPECT_TRUE(log::contains(log::Level::Error, "missing.json: input bindings cannot be read"));
    EXPECT_FALSE(input.loadBindings(broken));
    EXPECT_TRUE(log::contains(log::Level::Error, "broken.json: input bindings are not valid JSON"));
    // This file exists and parses, so the error comes from the entry itself and must still carry
    // the file's name.
    EXPECT_FALSE(input.loadBindings(badKey));
    EXPECT_TRUE(log::contains(log::Level::Error, "badkey.json: button 'Jump'"));
    std::filesystem::remove_all(folder);
    log::setEcho(true);
}

TEST(InputBindingsTest, ShippedBindingsDeclareEveryNameTheGameReads) {
    // Cleared up front because the test ends by requiring an empty log, which also shows that the
    // shipped file loads without complaint.
    log::clear();
    Input input;
    const auto file = std::filesystem::path(HARI_SOURCE_DIR) / "assets" / "input.json";
    ASSERT_TRUE(input.loadBindings(file));
    for (const char* button : {"Fire1", "Fire2", "Jump", "A", "Ghost", "e", "Submit", "Cancel", "Focus"})
        EXPECT_TRUE(input.isButton(button)) << button;
    for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"})
        EXPECT_TRUE(input.isAxis(axis)) << axis;
    for (const char* key : {"Return", "Escape", "R"})
        EXPECT_TRUE(input.isKey(key)) << key;
    // A player with only a pad must be able to act on what the "[e] Check" prompt offers.
    input.pressKey("joystick button 5");
    input.beginFrame(1.0f / 60.0f);
    EXPECT_TRUE(input.getButtonDown("e"));
    EXPECT_TRUE(log::entries().empty());
}

} // namespace
} // namespace hari
