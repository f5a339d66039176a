/*
 * Checks the sound player against a one-entry scene: the spread of volume and pitch, the error for
 * an unknown name, and the rule that the first player outlives scene loads while later ones give
 * way to it. The tests differ in whether a frame runs after the second player loads, since that is
 * when it removes itself. Constructing the world clears the captured log, so the log checks see
 * only lines of their own test.
 */
#include "kits/menu/SoundPlayer.h"

#include "support/SceneFolderWorld.h"

namespace hari::test {
namespace {

const nlohmann::json playerScene = {{"objects",
                                     {{{"id", "sounds"},
                                       {"components",
                                        {{{"type", "SoundPlayer"},
                                          {"sounds",
                                           {{{"name", "Click"},
                                             {"clip", "Click"},
                                             {"volume", 0.8},
                                             {"volumeVariance", 0.5},
                                             {"pitch", 1.0},
                                             {"pitchVariance", 0.2}}}}}}}}}}};

TEST(SoundPlayer, PlaysAnEntryWithinItsVarianceAndRefusesUnknownNames) {
    SceneFolderWorld w(flowFixtures());
    w.load(playerScene);
    kits::SoundPlayer* player = kits::SoundPlayer::instance(w.world);
    ASSERT_NE(player, nullptr);
    // Repeated because a single play inside the limits would say little about the spread.
    for (int i = 0; i < 20; ++i) {
        player->Play("Click");
        const AudioSource& source = *player->sounds.front().source;
        // Half the variance applies each way, as a factor: volume 0.8 with variance 0.5 lies
        // between 0.6 and 1.0, and pitch 1.0 with variance 0.2 between 0.9 and 1.1. The 1e-5
        // absorbs float rounding.
        EXPECT_GE(source.volume, 0.8f * 0.75f - 1e-5f);
        EXPECT_LE(source.volume, 0.8f * 1.25f + 1e-5f);
        EXPECT_GE(source.pitch, 0.9f - 1e-5f);
        EXPECT_LE(source.pitch, 1.1f + 1e-5f);
    }
    // Has to stop the test when it fails, since back() on an empty list is undefined.
    ASSERT_FALSE(w.world.audio().playing().empty());
    EXPECT_EQ(w.world.audio().playing().back().clip, "Click");
    player->Play("Boing");
    EXPECT_TRUE(logged(log::Level::Error, "SoundPlayer has no sound named 'Boing'"));
}

TEST(SoundPlayer, OnePlayerLivesOnAcrossScenesAndLaterOnesRemoveThemselves) {
    SceneFolderWorld w(flowFixtures());
    w.load(playerScene);
    kits::SoundPlayer* first = kits::SoundPlayer::instance(w.world);
    ASSERT_TRUE(w.world.scenes().loadScene("Room"));
    w.frames(1);
    EXPECT_EQ(kits::SoundPlayer::instance(w.world), first) << "it survives the load";
    nlohmann::json again = playerScene;
    // A different id lets findById tell the later object from the surviving one.
    again["objects"][0]["id"] = "second";
    w.load(again);
    w.frames(1);
    EXPECT_EQ(kits::SoundPlayer::instance(w.world), first);
    EXPECT_EQ(w.world.findById("second"), nullptr) << "the later player went with its object";
}

TEST(SoundPlayer, ALaterPlayerPlaysThroughTheOneThatLivesOn) {
    // A menu scene loaded later selects its first button as it starts, before its own player
    // has gone: the hover sound comes from the player that lives on.
    SceneFolderWorld w(flowFixtures());
    w.load(playerScene);
    nlohmann::json again = playerScene;
    again["objects"][0]["id"] = "second";
    w.load(again);
    // No frame has run since the load, so the second object still exists and can be asked to play.
    w.object("second").getComponent<kits::SoundPlayer>()->Play("Click");
    EXPECT_FALSE(logged(log::Level::Error, "SoundPlayer has no sound named 'Click'"));
    ASSERT_FALSE(w.world.audio().playing().empty());
    EXPECT_EQ(w.world.audio().playing().back().clip, "Click");
}

} // namespace
} // namespace hari::test
