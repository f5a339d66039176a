#include "support/SceneFolderWorld.h"

#include "engine/platform/Window.h"
#include "engine/platform/WindowEvents.h"
#include "engine/platform/WindowUi.h"
#include "game/flow/GameController.h"
#include "kits/menu/PauseController.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace hari::test {
namespace {

namespace fs = std::filesystem;

SDL_Event appEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

SDL_Event lifeWindowEvent(const Window& window, SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window.sdlWindow());
    e.window.event = static_cast<Uint8>(what);
    return e;
}

/// The city at night in an offscreen window, its store in a folder of its own on disk.
class AppLifeCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        dir = fs::temp_directory_path() / ("hari-lifecycle-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        window = Window::open({.width = 1280, .height = 720, .vsync = false});
        if (!window)
            GTEST_SKIP() << "no offscreen window here";
        game = std::make_unique<SceneFolderWorld>(bundledScenes(), "City", std::make_unique<PreferenceStore>(dir));
        ui = std::make_unique<WindowUi>(*window, game->world);
        events = std::make_unique<WindowEvents>(*window, game->world, *ui);
        step(3);
    }
    void TearDown() override {
        events.reset();
        ui.reset();
        game.reset();
        window.reset();
        fs::remove_all(dir);
    }

    /// Polls the window's events and runs a frame, `n` times.
    void step(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(events->poll());
            game->frames(1);
        }
    }
    /// The value of `key` in the store's file as another process would read it now.
    int onDisk(const std::string& key) const { return PreferenceStore(dir).getInt(key, -1); }

    fs::path dir;
    std::unique_ptr<Window> window;
    std::unique_ptr<SceneFolderWorld> game;
    std::unique_ptr<WindowUi> ui;
    std::unique_ptr<WindowEvents> events;
};

// Each way of being sent away pauses the game into its menu and writes its progress, and what
// the frame had not yet committed, to the file; coming back finds the menu still open, until a
// finger taps Resume.
TEST_F(AppLifeCycleTest, BeingSentAwayPausesAndStoresAndComingBackShowsThePauseMenu) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> away, back;
        bool hides;
        bool silences;
    };
    const std::vector<Case> cases{
        {"focus lost",
         {lifeWindowEvent(*window, SDL_WINDOWEVENT_FOCUS_LOST)},
         {lifeWindowEvent(*window, SDL_WINDOWEVENT_FOCUS_GAINED)},
         false,
         true},
        {"minimised",
         {lifeWindowEvent(*window, SDL_WINDOWEVENT_MINIMIZED)},
         {lifeWindowEvent(*window, SDL_WINDOWEVENT_RESTORED)},
         true,
         true},
        {"phone background",
         {appEvent(SDL_APP_WILLENTERBACKGROUND), appEvent(SDL_APP_DIDENTERBACKGROUND)},
         {appEvent(SDL_APP_WILLENTERFOREGROUND), appEvent(SDL_APP_DIDENTERFOREGROUND)},
         true,
         true},
        // Low on memory the game stores and pauses, but the player is still there, listening.
        {"low memory",
         {appEvent(SDL_APP_LOWMEMORY)},
         {lifeWindowEvent(*window, SDL_WINDOWEVENT_FOCUS_GAINED)},
         false,
         false},
    };
    auto* pause = game->world.findObjectOfType<kits::PauseController>();
    flow::GameController* controller = flow::GameController::instance();
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(controller, nullptr);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++n;
        ASSERT_FALSE(pause->isPaused);
        controller->currentExp = static_cast<float>(10 * n);
        game->world.prefs().setInt("Day", n);
        for (SDL_Event e : c.away)
            SDL_PushEvent(&e);
        ASSERT_TRUE(events->poll());
        EXPECT_TRUE(pause->isPaused);
        EXPECT_LT(game->world.time.timeScale, 0.01f);
        EXPECT_EQ(events->isHidden(), c.hides);
        EXPECT_EQ(game->world.audio().suspended(), c.silences);
        EXPECT_EQ(onDisk("PlayerExp"), 10 * n) << "the game's progress is on disk";
        EXPECT_EQ(onDisk("Day"), n) << "the frame's own writes are on disk too";

        for (SDL_Event e : c.back)
            SDL_PushEvent(&e);
        step(3);
        EXPECT_FALSE(events->isHidden());
        EXPECT_FALSE(game->world.audio().suspended()) << "the sound comes back";
        EXPECT_TRUE(pause->isPaused) << "the game comes back into its pause menu";
        const DrawnItem* resume = game->drawnButton("gameController.resumeButton");
        ASSERT_NE(resume, nullptr);
        ASSERT_TRUE(resume->takesInput);
        events->tap(resume->visible.x + resume->visible.width / 2, resume->visible.y + resume->visible.height / 2);
        step(2);
        EXPECT_FALSE(pause->isPaused) << "a tap on Resume plays on";
        EXPECT_FLOAT_EQ(game->world.time.timeScale, 1.0f);
    }
}

} // namespace
} // namespace hari::test
