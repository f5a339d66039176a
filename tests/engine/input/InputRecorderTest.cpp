/*
 * Checks that input recorded from one world can be played back in another. Made-up SDL events go
 * through SdlInputDevices into an Input with an InputRecorder attached; the recorded entries are
 * parsed into an InputTimeline, which feeds a second world that never sees the events, and both
 * must give the same readings frame by frame. A second test pins down which entries are written
 * for clicks, component calls and pointer touches. The recorder has to be told the frame number
 * before that frame's input arrives.
 */
#include "support/TestWorld.h"

#include "engine/input/InputRecorder.h"
#include "engine/input/InputTimeline.h"
#include "engine/platform/SdlInputDevices.h"
#include "engine/platform/WindowPointer.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace hari::test {
namespace {

using nlohmann::json;

SDL_Event key(SDL_Keycode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    return e;
}

SDL_Event mouseButton(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    return e;
}

SDL_Event motion(int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

SDL_Event padButton(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

SDL_Event padAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

// The text is copied into the event's own fixed-size array, so longer text is cut to fit and still
// ends in a zero byte. The "%s" format keeps a percent sign in the text from being taken as a
// format.
SDL_Event typedText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
    return e;
}

/// What components can read of the input in one frame.
json readings(const Input& input) {
    json r;
    r["typed"] = input.typed();
    for (const char* button : {"Fire1", "e", "A", "Jump"})
        r[button] = {input.getButton(button), input.getButtonDown(button), input.getButtonUp(button)};
    // The prefix keeps the key e apart from the button e above; without it this assignment would
    // overwrite the button's readings and they would go uncompared.
    for (const char* k : {"e", "w"})
        r[std::string("key ") + k] = {input.getKey(k), input.getKeyDown(k), input.getKeyUp(k)};
    for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"})
        r[axis] = {input.getAxis(axis), input.getAxisRaw(axis)};
    return r;
}

class InputRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepare();
        const auto bindings = std::filesystem::path(HARI_SOURCE_DIR) / "assets/input.json";
        ASSERT_TRUE(played.world.input.loadBindings(bindings));
        ASSERT_TRUE(replayed.world.input.loadBindings(bindings));
    }

    // Only played is fed by devices or pointers. replayed loads the same bindings and gets its
    // input from the timeline alone.
    TestWorld played, replayed;
    InputRecorder recorder;
};

TEST_F(InputRecorderTest, WhatTheDevicesFeedReplaysToTheSameReadingsFrameByFrame) {
    // Key "e" is shadowed by the button "e"; the mouse moves twice in a frame; a key is tapped
    // within one frame; the pad's stick and button join the keyboard's.
    const std::vector<std::vector<SDL_Event>> frames = {
        {key(SDLK_e, true), typedText("e"), key(SDLK_d, true), typedText("d")},
        {motion(5, -3), motion(2, 0)},
        {mouseButton(true), key(SDLK_e, false)},
        {},
        {padButton(SDL_CONTROLLER_BUTTON_A, true), padAxis(SDL_CONTROLLER_AXIS_LEFTX, 20000)},
        {padButton(SDL_CONTROLLER_BUTTON_A, false), key(SDLK_d, false), mouseButton(false)},
        {key(SDLK_w, true), key(SDLK_w, false), padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0)},
        {typedText("\xC3\xA9"), typedText("!")},
        {},
    };
    Input& input = played.world.input;
    input.record(&recorder);
    SdlInputDevices devices(input);
    std::vector<json> seen;
    for (std::size_t k = 0; k < frames.size(); ++k) {
        // Must come before the events are handled, since entries carry the frame number that is
        // current when they are written. Numbering starts at 1, and the replay loop below counts
        // the same way.
        recorder.setFrame(static_cast<std::int64_t>(k) + 1);
        devices.beginFrame();
        for (const SDL_Event& e : frames[k])
            devices.handle(e);
        input.beginFrame(1.0f / 60.0f);
        seen.push_back(readings(input));
    }

    std::string error;
    std::optional<InputTimeline> timeline = InputTimeline::fromJson(recorder.entries(), "recording", error);
    ASSERT_TRUE(timeline) << error << "\n" << recorder.entries().dump(1);
    for (std::size_t k = 0; k < frames.size(); ++k) {
        // Keeps the order of the recording loop: feed first, then begin the frame with the same
        // step, because axis smoothing depends on the length of the step.
        timeline->runDue(replayed.world, static_cast<std::int64_t>(k) + 1, 0.0);
        replayed.world.input.beginFrame(1.0f / 60.0f);
        EXPECT_EQ(readings(replayed.world.input), seen[k]) << "frame " << k + 1;
    }

    const json& entries = recorder.entries();
    // The key flag matters here: a plain press of "e" would go to the button of that name, and the
    // key's own readings would differ on replay.
    EXPECT_NE(std::find(entries.begin(), entries.end(), json{{"frame", 1}, {"press", "e"}, {"key", true}}),
              entries.end())
        << entries.dump(1);
    const auto count = [&entries](const char* axis) {
        return std::count_if(entries.begin(), entries.end(),
                             [axis](const json& e) { return e.value("axis", "") == axis; });
    };
    // 0.7 on the second frame (one entry for two motions), back to 0 on the third; the frames
    // without motion write nothing.
    EXPECT_EQ(count("mouse x"), 2) << entries.dump(1);
}

TEST_F(InputRecorderTest, ClicksAndCallsAreWrittenAsThemselvesAndNotWhatTheyFeed) {
    played.load(json::parse(R"({"objects": [
        {"id": "canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}]},
        {"id": "count", "parent": "canvas", "size": [200, 100], "components": [{"type": "Button"}]},
        {"id": "jump", "parent": "canvas", "anchoredPosition": [400, 0], "size": [100, 100],
         "components": [{"type": "TouchButton", "button": "Jump"}]}]})"));
    played.frames(1);
    played.world.input.record(&recorder);
    std::string error;
    std::optional<InputTimeline> timeline = InputTimeline::fromJson(
        json::parse(R"([{"frame": 2, "click": "#jump"}, {"frame": 2, "call": "#jump/TouchButton.Click"}])"), "steps",
        error);
    ASSERT_TRUE(timeline) << error;
    recorder.setFrame(2);
    timeline->runDue(played.world, 2, 0.0);
    // The pointer: a tap on the button, then a touch held on the touch button.
    WindowPointer pointer(played.world);
    recorder.setFrame(3);
    // The canvas is 1280 by 720, so (640, 360) is its centre, where #count sits, and (1040, 360)
    // is 400 to the right of it, the position of #jump.
    pointer.move(WindowPointer::mouse, {640, 360});
    pointer.down(WindowPointer::mouse, {640, 360});
    pointer.up(WindowPointer::mouse, {640, 360});
    pointer.down(7, {1040, 360});
    recorder.setFrame(4);
    pointer.up(7, {1040, 360});
    // The arrays are compared whole, so order counts and an extra entry fails. The click and the
    // call of frame 2 act on #jump yet leave no press of Jump beside them; such an entry would
    // feed the button a second time on replay.
    EXPECT_EQ(recorder.entries(), json::parse(R"([
        {"frame": 2, "click": "#jump"}, {"frame": 2, "call": "#jump/TouchButton.Click"},
        {"frame": 3, "call": "#count/Button.Hover"}, {"frame": 3, "click": "#count"},
        {"frame": 3, "press": "Jump"}, {"frame": 4, "release": "Jump"}])"));
}

} // namespace
} // namespace hari::test
