/*
 * Checks the fade that opens a scene, the fade that closes it and loads the next one, and the
 * splash screen that triggers the closing fade. The tests share a small scene in which a
 * `ScreenFader` drives the alpha of a black image. They run for set times and read the alpha, the
 * image's active flag and the active scene.
 */
#include "game/flow/ScreenFader.h"
#include "game/flow/SplashScreen.h"

#include "support/SceneFolderWorld.h"

namespace hari::test {
namespace {

// The image starts opaque, as the opening fade runs from alpha 1 down to 0.
const nlohmann::json fadedScene = {
    {"objects",
     {{{"id", "canvas"}, {"components", {{{"type", "Canvas"}}}}},
      {{"id", "image"}, {"parent", "canvas"}, {"components", {{{"type", "Image"}, {"color", {0, 0, 0, 1}}}}}},
      {{"id", "fader"}, {"components", {{{"type", "ScreenFader"}, {"FadeImage", "#image"}}}}}}}};

struct Faded {
    // Replaces the room's objects with the faded scene, while the folder's build list still lets
    // the fader load "Yard".
    Faded() : w(flowFixtures(), "Room") { w.load(fadedScene); }
    flow::ScreenFader& fader() { return *w.object("fader").getComponent<flow::ScreenFader>(); }
    Image& image() { return *w.object("image").getComponent<Image>(); }
    SceneFolderWorld w;
};

TEST(ScreenFader, OpensByFadingItsImageOutAndHidingItInFadeSpeedSeconds) {
    // Two frame lengths show that the fade follows time, not the number of frames. Halfway through
    // its 1.5 seconds the alpha is near 0.5.
    for (float dt : {1.0f / 30.0f, 1.0f / 60.0f}) {
        Faded f;
        f.w.run(0.75f, dt);
        EXPECT_NEAR(f.image().color.w, 0.5f, 0.05f) << dt;
        EXPECT_FALSE(f.fader().sceneStarted);
        f.w.run(0.8f, dt);
        EXPECT_TRUE(f.fader().sceneStarted) << dt;
        EXPECT_FALSE(f.w.object("image").activeSelf()) << dt;
        EXPECT_GT(f.image().color.w, 0.0f) << "the last colour shown is that of the last step below 1";
    }
}

TEST(ScreenFader, EndSceneDarkensThenLoadsEvenWhenItCameDuringTheOpening) {
    Faded f;
    f.w.frames(10);
    f.fader().EndScene("Yard");
    // Together with the ten earlier frames this takes the opening fade past 1.5 seconds, while the
    // closing fade, begun later, is still running.
    f.w.run(1.36f);
    EXPECT_TRUE(f.fader().sceneStarted);
    EXPECT_FALSE(f.w.object("image").activeSelf()) << "the opening fade ended first and hid the image";
    EXPECT_EQ(f.w.active(), "Room");
    EXPECT_TRUE(f.w.runUntil("Yard", 0.4f)) << "the closing fade still ends in the load";
}

TEST(ScreenFader, AnEmptySceneNameIsRefusedAndTheScreenStaysBlack) {
    Faded f;
    // Lets the opening fade finish first, so it can't hide the image during the closing one.
    f.w.run(1.6f);
    f.fader().EndScene("");
    f.w.run(1.6f);
    EXPECT_EQ(f.w.active(), "Room");
    EXPECT_TRUE(f.w.object("image").activeSelf());
    EXPECT_NEAR(f.image().color.w, 1.0f, 0.02f);
    EXPECT_TRUE(logged(log::Level::Error, "Scene '' is not in the build list"));
}

TEST(SplashScreen, EndsThroughItsFaderAfterItsTime) {
    Faded f;
    GameObject& splash = f.w.world.createObject("Splash");
    auto& screen = splash.addComponent<flow::SplashScreen>();
    screen.screenFader = Ref<flow::ScreenFader>(&f.fader());
    screen.levelToLoad = "Yard";
    // The splash lasts two seconds, so the fader has no target at 1.9 and has one at 2.1. The load
    // follows after the closing fade.
    f.w.run(1.9f);
    EXPECT_TRUE(f.fader().loadLevelName.empty());
    f.w.run(0.2f);
    EXPECT_EQ(f.fader().loadLevelName, "Yard");
    EXPECT_TRUE(f.w.runUntil("Yard", 1.6f));
}

} // namespace
} // namespace hari::test
