/*
 * Plays the loading scene of the flow fixtures with different values stored under "sceneToLoad"
 * and checks which scene ends up active. The target has to be stored before loadNow("Loading"),
 * because the controller has taken it out by the end of the first frame. Options such as
 * useProgressBar are set between the load and the frames that act on them. Besides the plain load,
 * the tests cover the fallback to the main menu and the two things that hold the switch back: the
 * indicator's time and the wait for a press.
 */
#include "kits/menu/LoadingScreenController.h"

#include "support/SceneFolderWorld.h"

namespace hari::test {
namespace {

kits::LoadingScreenController& loader(SceneFolderWorld& w) {
    return *w.object("loader").getComponent<kits::LoadingScreenController>();
}

TEST(LoadingScreenController, TakesItsTargetOutOfTheStoreAndLoadsItBehindTheBar) {
    SceneFolderWorld w(flowFixtures());
    w.world.prefs().setString("sceneToLoad", "Yard");
    ASSERT_TRUE(w.world.scenes().loadNow("Loading"));
    w.frames(1);
    EXPECT_FALSE(w.world.prefs().hasKey("sceneToLoad")) << "read once, then gone";
    EXPECT_EQ(loader(w).loadingTarget(), "Yard");
    EXPECT_EQ(w.object("picture").getComponent<Image>()->sprite.name, "Black") << "the picture chosen for the Yard";
    int last = 0;
    // The limit of 60 seconds of game time ends the loop if the scene never comes, so the test
    // fails at the check after it and does not hang.
    while (w.active() == "Loading" && w.world.time.time < 60.0) {
        // Read before the frame is stepped, since that frame may switch scenes and take the loader
        // object with it.
        const int shown = loader(w).shownProgress();
        EXPECT_GE(shown, last) << "the bar never goes back";
        const AsyncLoad* load = w.world.scenes().backgroundLoad();
        if (load && !load->isReady()) {
            EXPECT_LT(shown, 100) << "the bar cannot be full before the scene is built";
        }
        last = shown;
        w.frames(1);
    }
    EXPECT_EQ(w.active(), "Yard");
    EXPECT_EQ(last, 100);
    EXPECT_EQ(w.world.prefs().getString("sceneToLoad"), "");
}

TEST(LoadingScreenController, AnEmptyOrUnknownTargetFallsBackToTheMainMenu) {
    const std::vector<std::string> stored{"", "../Yard", "/etc/passwd", "Yrad", "Yard.json"};
    for (const std::string& value : stored) {
        SceneFolderWorld w(flowFixtures());
        w.world.prefs().setString("sceneToLoad", value);
        ASSERT_TRUE(w.world.scenes().loadNow("Loading"));
        w.frames(1);
        EXPECT_EQ(loader(w).loadingTarget(), "MainMenu") << value;
        EXPECT_EQ(w.object("picture").getComponent<Image>()->sprite.name, "White") << "a general picture";
        // An empty value falls back like the others, but no error line is expected for it.
        if (!value.empty()) {
            EXPECT_TRUE(logged(log::Level::Error, "The stored \"sceneToLoad\" is '" + value + "'")) << value;
        }
        EXPECT_TRUE(w.runUntil("MainMenu", 30.0f)) << value;
    }
}

TEST(LoadingScreenController, ATargetThatFailsToLoadSendsThePlayerToTheMainMenu) {
    SceneFolderWorld w(flowFixtures());
    w.world.prefs().setString("sceneToLoad", "Broken");
    ASSERT_TRUE(w.world.scenes().loadNow("Loading"));
    EXPECT_TRUE(w.runUntil("MainMenu", 30.0f));
    EXPECT_TRUE(logged(log::Level::Error, "could not load 'Broken'; it goes to 'MainMenu' instead"));
}

TEST(LoadingScreenController, TheSpinningIndicatorShowsForItsTimeBeforeTheSceneComes) {
    SceneFolderWorld w(flowFixtures());
    w.world.prefs().setString("sceneToLoad", "Room");
    ASSERT_TRUE(w.world.scenes().loadNow("Loading"));
    loader(w).useProgressBar = false;
    // Stops just short of the 7 s total; the 0.3 s that follow reach to 7.2 s, which pins the
    // switch to that short window.
    w.run(6.9f);
    EXPECT_EQ(w.active(), "Loading") << "six seconds of the indicator and a second of the fader";
    EXPECT_TRUE(w.runUntil("Room", 0.3f));
}

TEST(LoadingScreenController, TheContinuePromptWaitsForAPress) {
    SceneFolderWorld w(flowFixtures());
    w.world.prefs().setString("sceneToLoad", "Room");
    ASSERT_TRUE(w.world.scenes().loadNow("Loading"));
    loader(w).waitForInput = true;
    w.run(20.0f);
    EXPECT_EQ(w.active(), "Loading");
    EXPECT_TRUE(w.object("prompt").activeSelf());
    // The press stays down across one whole frame so that the frame can see it.
    w.world.input.press("Submit");
    w.frames(1);
    w.world.input.release("Submit");
    EXPECT_TRUE(w.runUntil("Room", 1.2f)) << "the fader darkens for a second, then the scene comes";
}

} // namespace
} // namespace hari::test
