#include "support/SceneFolderWorld.h"

#include "engine/input/InputRecorder.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowEvents.h"
#include "engine/platform/WindowUi.h"

#include <cstdlib>
#include <memory>

namespace hari::test {
namespace {

void pushKey(SDL_Keycode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    SDL_PushEvent(&e);
}

/// The record fixture's yard in an offscreen window, its input recorded.
class WindowEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = Window::open({.width = 640, .height = 360, .vsync = false});
        if (!window)
            GTEST_SKIP() << "no offscreen window here";
        game = std::make_unique<SceneFolderWorld>(HARI_FIXTURES_DIR "/record", "Yard");
        ui = std::make_unique<WindowUi>(*window, game->world);
        events = std::make_unique<WindowEvents>(*window, game->world, *ui);
        game->world.input.record(&recorder);
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<SceneFolderWorld> game;
    std::unique_ptr<WindowUi> ui;
    std::unique_ptr<WindowEvents> events;
    InputRecorder recorder;
};

// The window's own keys go no further; the others reach the input, and a recording of it.
TEST_F(WindowEventsTest, F5ReloadsTheSceneAndOtherKeysReachTheRecordedInput) {
    pushKey(SDLK_F5, true);
    pushKey(SDLK_F5, false);
    pushKey(SDLK_w, true);
    ASSERT_TRUE(events->poll());
    EXPECT_TRUE(game->world.scenes().reloadPending());
    EXPECT_EQ(recorder.entries().back(), (nlohmann::json{{"frame", 1}, {"press", "w"}})) << recorder.entries().dump();
    for (const nlohmann::json& entry : recorder.entries())
        EXPECT_NE(entry.value("press", ""), "f5") << "F5 is the window's, not the game's";

    GameObject* before = game->world.findById("player");
    game->frames(1);
    EXPECT_NE(game->world.findById("player"), before) << "the scene was read again";
    EXPECT_TRUE(game->world.input.getKey("w"));
}

// The timeline's click at a position goes through the queue as the mouse, hovering on its way;
// its tap as a finger, which does not hover.
TEST_F(WindowEventsTest, AQueuedClickAndTapPressTheButtonUnderThem) {
    events->click(320, 180);
    ASSERT_TRUE(events->poll());
    events->tap(320, 180);
    ASSERT_TRUE(events->poll());
    EXPECT_EQ(recorder.entries(), nlohmann::json::parse(R"([{"frame": 1, "call": "#countButton/Button.Hover"},
        {"frame": 1, "click": "#countButton"}, {"frame": 1, "click": "#countButton"}])"));
}

// Where a platform copies a finger into mouse events anyway, the copies are marked, and a tap
// with its copy still presses once.
TEST_F(WindowEventsTest, AFingersMouseCopyDoesNotPressASecondTime) {
    events->tap(320, 180);
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event copy{};
        copy.type = type;
        copy.button.windowID = SDL_GetWindowID(window->sdlWindow());
        copy.button.which = SDL_TOUCH_MOUSEID;
        copy.button.button = SDL_BUTTON_LEFT;
        copy.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        copy.button.x = 320;
        copy.button.y = 180;
        SDL_PushEvent(&copy);
    }
    ASSERT_TRUE(events->poll());
    EXPECT_EQ(recorder.entries(), nlohmann::json::parse(R"([{"frame": 1, "click": "#countButton"}])"));
    EXPECT_FALSE(game->world.input.getKey("mouse 0")) << "nor does the copy reach the game as the mouse";
}

void pushWindowStateEvent(const Window& window, SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window.sdlWindow());
    e.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&e);
}

TEST_F(WindowEventsTest, TheGameIsSilentWhileTheWindowIsOutOfFocusOrMinimised) {
    AudioSystem& audio = game->world.audio();
    for (auto [away, back] : {std::pair(SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED),
                              std::pair(SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED)}) {
        pushWindowStateEvent(*window, away);
        ASSERT_TRUE(events->poll());
        EXPECT_TRUE(audio.suspended()) << away;
        pushWindowStateEvent(*window, back);
        ASSERT_TRUE(events->poll());
        EXPECT_FALSE(audio.suspended()) << back;
    }
}
} // namespace
} // namespace hari::test
