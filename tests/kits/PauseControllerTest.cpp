/*
 * Drives the pause controller through key presses and direct calls, then reads back its flag, the
 * HUD and the world's time scale. Each test builds a fresh Paused, whose constructor starts the
 * game, so no pause carries over into the next test. After a key press or a scene request, frames
 * have to be stepped before the result can be read.
 */
#include "game/flow/GameFixture.h"

#include "engine/scene/SceneManager.h"
#include "kits/menu/PauseController.h"

namespace hari::test {
namespace {

// The pause controller of the fixture's HUD, in the scene "Yard".
struct Paused : Game {
    Paused() { start(); }
    kits::PauseController& pause() { return *hud("canvas").getComponent<kits::PauseController>(); }
    // Takes two frames: one sees the key down, the next sees it up, so that a second press of the
    // same key counts as a new one.
    void press(const std::string& key) {
        t.world.input.pressKey(key);
        t.frames(1);
        t.world.input.releaseKey(key);
        t.frames(1);
    }
};

TEST(PauseController, EscapeOrStartStopsTimeAndOpensTheMenuAtItsFirstEntry) {
    for (const std::string key : {"escape", "joystick button 7"}) {
        Paused p;
        // With the title changed beforehand, "Resume" can only appear below if opening the menu
        // rewrites it.
        p.hud("title").getComponent<Text>()->text = "stale";
        p.press(key);
        EXPECT_TRUE(p.pause().isPaused) << key;
        EXPECT_TRUE(p.hud("pause").activeSelf());
        EXPECT_FLOAT_EQ(p.t.world.time.timeScale, 0.0001f);
        EXPECT_EQ(p.text("title"), "Resume") << "the menu was sent Init";
        const double before = p.t.world.time.time;
        // One real second at scale 0.0001 adds about 0.0001 s of game time, well under the bound
        // of 0.001.
        p.t.run(1.0f);
        EXPECT_LT(p.t.world.time.time - before, 0.001) << "game time all but stands still";

        p.press(key);
        EXPECT_FALSE(p.pause().isPaused);
        EXPECT_FALSE(p.hud("pause").activeSelf());
        EXPECT_EQ(p.t.world.time.timeScale, 1.0f);
    }
}

TEST(PauseController, TheMainMenuEntryResumesAndLeavesThroughTheLoadingScene) {
    Paused p;
    p.t.world.prefs().setString("sceneToLoad", "Street");
    p.pause().Pause();
    p.pause().MainMenu();
    EXPECT_EQ(p.t.world.time.timeScale, 1.0f);
    EXPECT_TRUE(p.t.world.prefs().hasKey("sceneToLoad"));
    // The key is kept with an empty value; had it been removed, the default "absent" would come
    // back.
    EXPECT_EQ(p.t.world.prefs().getString("sceneToLoad", "absent"), "");
    p.t.frames(1);
    EXPECT_EQ(p.t.world.scenes().activeScene(), "LoadingScreen");
}

TEST(PauseController, ASceneLoadedWhilePausedStartsRunning) {
    Paused p;
    p.pause().Pause();
    ASSERT_TRUE(p.t.world.scenes().loadScene("Street"));
    p.t.frames(2);
    EXPECT_FALSE(p.pause().isPaused);
    EXPECT_EQ(p.t.world.time.timeScale, 1.0f);
}

} // namespace
} // namespace hari::test
