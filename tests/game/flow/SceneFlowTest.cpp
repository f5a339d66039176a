/*
 * Plays through the bundled scenes from outside, by clicks, keys and elapsed time, and checks
 * which scene becomes active. Leaving the menu for a game passes through LoadingScreen, with the
 * "sceneToLoad" preference naming the destination until the loading scene removes it. The time
 * given to runUntil is an upper limit, so a scene may arrive earlier.
 */
#include "game/flow/LevelSelectItem.h"

#include "support/SceneFolderWorld.h"

namespace hari::test {
namespace {

TEST(SceneFlow, TheSplashGivesWayToTheMainMenuAfterItsTime) {
    SceneFolderWorld w(bundledScenes());
    ASSERT_EQ(w.world.scenes().buildList().front(), "Splash");
    ASSERT_TRUE(w.world.scenes().loadNow("Splash"));
    // 2 + 1.5 seconds end at 3.5, so 3.4 is still the splash and the 0.3 below reaches 3.7.
    w.run(3.4f);
    EXPECT_EQ(w.active(), "Splash") << "two seconds of splash and a fade of one and a half";
    EXPECT_TRUE(w.runUntil("MainMenu", 0.3f));
}

TEST(SceneFlow, ANewGameGoesThroughTheLoadingSceneIntoTheFirstScene) {
    SceneFolderWorld w(bundledScenes(), "MainMenu");
    w.run(1.0f);
    w.click("newGameButton");
    ASSERT_TRUE(w.runUntil("LoadingScreen", 1.2f));
    // The scene is active but has yet to run a frame; its start is what removes the key.
    w.frames(1);
    EXPECT_FALSE(w.world.prefs().hasKey("sceneToLoad"));
    ASSERT_TRUE(w.runUntil("Start", 30.0f));
    // Gives the first scene a frame to start in before its effect on the preferences is read.
    w.frames(1);
    EXPECT_EQ(w.world.prefs().getString("sceneToLoad"), "");
    EXPECT_EQ(w.world.prefs().getInt("Day"), 1) << "the first day begins";
}

TEST(SceneFlow, ContinueStartsANewGameWithNothingSavedAndRedirectsAMorningSaveHome) {
    for (const auto& [saved, arrives] : {std::pair<std::string, std::string>{"", "Start"}, {"Morning", "Home"}}) {
        SceneFolderWorld w(bundledScenes(), "MainMenu");
        // With nothing saved the key is left out altogether, not stored as an empty string.
        if (!saved.empty())
            w.world.prefs().setString("sceneName", saved);
        w.run(1.0f);
        w.click("continueButton");
        // Continue must leave the menu within 0.2 seconds, where a new game is allowed 1.2.
        ASSERT_TRUE(w.runUntil("LoadingScreen", 0.2f)) << saved;
        ASSERT_TRUE(w.runUntil(arrives, 30.0f)) << saved;
        w.frames(1);
        EXPECT_FALSE(w.world.prefs().hasKey("sceneToLoad"));
        if (!saved.empty()) {
            // The stored "Morning" is overwritten on arrival, so the redirect also changes what is
            // saved.
            EXPECT_EQ(w.world.prefs().getString("sceneName"), "Home") << "Home names itself the saved scene";
        }
    }
}

TEST(SceneFlow, TheMenuAnswersTheKeyboardAndTheGamepad) {
    struct Case {
        const char* device;
        // True presses or deflects the control, false lets it go.
        std::function<void(Input&, bool)> down, confirm;
    };
    const std::vector<Case> cases{
        {"keyboard", [](Input& in, bool held) { held ? in.pressKey("down") : in.releaseKey("down"); },
         [](Input& in, bool held) { held ? in.pressKey("return") : in.releaseKey("return"); }},
        {"gamepad", [](Input& in, bool held) { in.setAxis("joystick y", held ? -1.0f : 0.0f); },
         [](Input& in, bool held) { held ? in.pressKey("joystick button 0") : in.releaseKey("joystick button 0"); }},
    };
    for (const Case& c : cases) {
        SceneFolderWorld w(bundledScenes(), "MainMenu");
        w.run(1.0f);
        const ButtonNavigator& navigator = w.world.navigator;
        EXPECT_EQ(navigator.focused()->gameObject().id, "newGameButton") << c.device;
        // Two separate steps down from newGameButton end on levelSelectButton. The release between
        // them, with frames of its own, makes the second press a new one and not a longer hold.
        for (int i = 0; i < 2; ++i) {
            c.down(w.world.input, true);
            w.frames(2);
            c.down(w.world.input, false);
            w.frames(2);
        }
        EXPECT_EQ(navigator.focused()->gameObject().id, "levelSelectButton") << c.device;
        c.confirm(w.world.input, true);
        w.frames(1);
        c.confirm(w.world.input, false);
        w.frames(1);
        EXPECT_TRUE(w.object("levelMenu").activeSelf()) << c.device;
        // Stops the test here when nothing has focus, since the next check dereferences it.
        ASSERT_TRUE(navigator.focused()) << c.device;
        EXPECT_NE(navigator.focused()->gameObject().getComponent<flow::LevelSelectItem>(), nullptr)
            << c.device << ": the list takes the focus";
    }
}

} // namespace
} // namespace hari::test
