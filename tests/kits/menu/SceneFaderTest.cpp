/*
 * Steps frames through the fader's fades and compares the image's alpha with the active scene. The
 * opening fade has to run out first, which the 1.1 s at the start of each test allow for, before
 * FadeInto is called.
 */
#include "kits/menu/SceneFader.h"

#include "support/SceneFolderWorld.h"

namespace hari::test {
namespace {

TEST(SceneFader, ClearsAsTheSceneStartsAndDarkensIntoTheHeldScene) {
    SceneFolderWorld w(flowFixtures(), "MainMenu");
    Image& image = *w.object("fader").getComponent<Image>();
    w.run(1.1f);
    EXPECT_FLOAT_EQ(image.color.w, 0.0f) << "the scene fades in from black";
    w.object("fader").getComponent<kits::SceneFader>()->FadeInto("Room");
    // Lands midway through the darkening; with the 0.6 s allowed below, the total of 1.1 s just
    // passes a fade of one second.
    w.run(0.5f);
    EXPECT_EQ(w.active(), "MainMenu") << "the faded-into scene waits for the fade";
    EXPECT_GT(image.color.w, 0.3f);
    EXPECT_TRUE(w.world.scenes().backgroundLoad()->isReady()) << "while it loads in the background";
    EXPECT_TRUE(w.runUntil("Room", 0.6f));
}

TEST(SceneFader, AFadeIntoARefusedNameClearsAgainAndTheSceneStays) {
    SceneFolderWorld w(flowFixtures(), "MainMenu");
    w.run(1.1f);
    w.object("fader").getComponent<kits::SceneFader>()->FadeInto("../Room");
    w.run(2.5f);
    EXPECT_EQ(w.active(), "MainMenu");
    EXPECT_FLOAT_EQ(w.object("fader").getComponent<Image>()->color.w, 0.0f);
    EXPECT_TRUE(logged(log::Level::Error, "'../Room' is not in the build list"));
}

} // namespace
} // namespace hari::test
