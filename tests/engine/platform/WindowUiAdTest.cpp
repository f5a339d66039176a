/*
 * Checks how WindowUi shares input with a simulated advertisement drawn over the game. Events go
 * straight to WindowUi::handle, whose answer says whether the overlay took the event (true) or the
 * game should get it (false). The effect is then read from world.ads().screen(), which is null
 * once no advertisement is up. Both tests need an offscreen window and skip themselves where none
 * can be opened.
 */
#include "engine/platform/WindowUi.h"

#include "engine/World.h"
#include "engine/ads/SimulatedAdvertising.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace hari {
namespace {

SDL_Event mouseButton(bool down, float x, float y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(x);
    e.button.y = static_cast<Sint32>(y);
    return e;
}

SDL_Event key(SDL_Keycode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    return e;
}

// The window's side of the simulated advertisement: while one shows it takes the presses,
// lets releases through, and its button ends it.
TEST(WindowUiAds, TheOverlayTakesTheInputWhileItShowsAndItsButtonSkipsTheVideo) {
    log::setEcho(false);
    // The last argument keeps a driver that is already set in the environment. It has to come
    // before the window opens, since SDL picks its video driver when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<Window> window = Window::open({.width = 640, .height = 360, .vsync = false});
    if (!window)
        GTEST_SKIP() << "no offscreen window here";
    World world;
    world.setAds(std::make_unique<SimulatedAdvertising>(world.time, AdMode::Overlay));
    WindowUi ui(*window, world);
    const ScreenRect b = AdScreen::buttonRect(window->width(), window->height());
    const float x = b.x + b.width / 2, y = b.y + b.height / 2;
    // Window coordinates, which on a high-density display are fewer than the pixels.
    int w = 0, h = 0;
    SDL_GetWindowSize(window->sdlWindow(), &w, &h);
    // The button's rectangle is in pixels but mouse events are in window units. With 1280 pixels
    // across a 640 wide window the factor is 0.5, so a button centre at pixel 600 is pressed at
    // 300.
    const float toWindow = static_cast<float>(w) / static_cast<float>(window->width());

    EXPECT_FALSE(ui.handle(key(SDLK_w, true))) << "with nothing on screen the game gets its keys";
    std::vector<bool> answers;
    world.ads().showRewardedVideo([&](bool watched) { answers.push_back(watched); });
    world.frame(1.0f / 60);
    ui.draw();
    EXPECT_TRUE(ui.handle(key(SDLK_w, true)));
    EXPECT_FALSE(ui.handle(key(SDLK_w, false))) << "a release reaches the game, so nothing stays held";
    // The press is taken although it hits nothing, so it cannot fall through to the game behind
    // the advertisement.
    EXPECT_TRUE(ui.handle(mouseButton(true, 5 * toWindow, 300 * toWindow)));
    EXPECT_NE(world.ads().screen(), nullptr) << "a press beside the button does nothing";
    EXPECT_TRUE(ui.handle(mouseButton(true, x * toWindow, y * toWindow)));
    EXPECT_EQ(world.ads().screen(), nullptr);
    world.frame(1.0f / 60);
    // The callback must have run exactly once, with false, because the video was skipped and not
    // watched.
    EXPECT_EQ(answers, std::vector<bool>{false});
    // The same press at the same spot goes to the game again now that the overlay is gone.
    EXPECT_FALSE(ui.handle(mouseButton(true, x * toWindow, y * toWindow)));
}

SDL_Event padButton(Uint8 button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = button;
    return e;
}

// A player with only a keyboard or a gamepad closes an interstitial too, once its countdown
// has run out: Return or Escape, the pad's first button or start.
TEST(WindowUiAds, TheKeyboardAndTheGamepadCloseAnInterstitialOnceItsCountdownIsOver) {
    log::setEcho(false);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<Window> window = Window::open({.width = 640, .height = 360, .vsync = false});
    if (!window)
        GTEST_SKIP() << "no offscreen window here";
    for (const SDL_Event& press : {key(SDLK_RETURN, true), key(SDLK_ESCAPE, true), padButton(SDL_CONTROLLER_BUTTON_A),
                                   padButton(SDL_CONTROLLER_BUTTON_START)}) {
        // A new world for each kind of press, so every one meets an interstitial whose countdown
        // has only just begun.
        World world;
        world.setAds(std::make_unique<SimulatedAdvertising>(world.time, AdMode::Overlay));
        WindowUi ui(*window, world);
        ASSERT_TRUE(world.ads().showInterstitial());
        // An early press is still taken from the game, but it leaves the interstitial up.
        EXPECT_TRUE(ui.handle(press));
        EXPECT_NE(world.ads().screen(), nullptr) << "not before its countdown ran out";
        // 200 frames of 1/60 s are about 3.3 seconds of world time, enough for the countdown to
        // run out.
        for (int i = 0; i < 200; ++i)
            world.frame(1.0f / 60);
        EXPECT_TRUE(ui.handle(press));
        EXPECT_EQ(world.ads().screen(), nullptr) << "event " << press.type;
    }
}

} // namespace
} // namespace hari
