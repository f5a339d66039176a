/*
 * Plays bundled scenes and reads the gains of the sounding clips to check how music carries over a
 * scene change, gives way to a fight cue and drops under dialogue. Gains are sampled after the
 * fades should be over, except on the way to a new game, where each frame is sampled.
 */
#include "support/SceneFolderWorld.h"

namespace hari::test {
namespace {

/// The gain of `clip` among the sounds playing, -1 when it does not play.
float sceneMusicGain(World& world, const std::string& clip) {
    for (const PlayedSound& s : world.audio().playing())
        if (s.clip == clip)
            return s.gain;
    return -1.0f;
}

// Sums the whole music bus, so during a cross-fade the outgoing and incoming clips count together.
float sceneMusicTotal(World& world) {
    float total = 0.0f;
    for (const PlayedSound& s : world.audio().playing())
        if (s.bus == AudioBus::Music)
            total += s.gain;
    return total;
}

TEST(SceneMusicInPlay, ANewGameKeepsTheMenuThemeThroughTheLoadingSceneAndFadesIntoTheDay) {
    SceneFolderWorld w(bundledScenes(), "MainMenu");
    w.run(1.0f);
    EXPECT_NEAR(sceneMusicGain(w.world, "MenuTheme"), 0.6f, 1e-4f);
    w.click("newGameButton");
    float least = 1.0f;
    bool sawLoading = false;
    // The limit of 1800 frames turns a scene change that does not finish into a failed assertion
    // instead of an endless loop.
    for (int frame = 0; frame < 60 * 30 && w.active() != "Start"; ++frame) {
        w.frames(1);
        least = std::min(least, sceneMusicTotal(w.world));
        if (w.active() == "LoadingScreen") {
            sawLoading = true;
            EXPECT_NEAR(sceneMusicGain(w.world, "MenuTheme"), 0.6f, 1e-4f) << "the loading scene keeps the music";
        }
    }
    ASSERT_EQ(w.active(), "Start");
    EXPECT_TRUE(sawLoading);
    for (int frame = 0; frame < 120; ++frame) {
        w.frames(1);
        least = std::min(least, sceneMusicTotal(w.world));
    }
    EXPECT_GT(least, 0.3f) << "the music never drops out on the way";
    EXPECT_NEAR(sceneMusicGain(w.world, "DayMusic"), 0.6f, 1e-4f);
    EXPECT_EQ(sceneMusicGain(w.world, "MenuTheme"), -1.0f);
    EXPECT_NEAR(sceneMusicGain(w.world, "Birds"), 0.5f, 1e-4f);
}

TEST(SceneMusicInPlay, AnEnemyInTheFightBringsInTheCueWhichHandsBackWhenItIsGone) {
    SceneFolderWorld w(bundledScenes(), "City");
    w.run(2.0f);
    EXPECT_GT(sceneMusicGain(w.world, "GhostFight"), 0.6f);
    // A gain of 0 and not -1 means the scene's own music keeps playing silently under the cue,
    // whereas the finished cue below is gone altogether.
    EXPECT_NEAR(sceneMusicGain(w.world, "CityEvening"), 0.0f, 1e-4f);
    w.world.destroy(w.object("ghost"));
    w.run(2.5f);
    EXPECT_EQ(sceneMusicGain(w.world, "GhostFight"), -1.0f);
    EXPECT_NEAR(sceneMusicGain(w.world, "CityEvening"), 0.6f, 1e-4f);
}

TEST(SceneMusicInPlay, ADialogueLineOnScreenDipsTheMusic) {
    SceneFolderWorld w(bundledScenes(), "Event");
    w.run(1.5f);
    EXPECT_NEAR(sceneMusicGain(w.world, "DreamDrone"), 0.7f, 1e-4f) << "before the first line";
    w.run(3.5f);
    // The line lowers the gain to 0.35 of its normal value: 0.7 x 0.35 = 0.245.
    EXPECT_NEAR(sceneMusicGain(w.world, "DreamDrone"), 0.7f * 0.35f, 1e-4f) << "the dream's first line is up";
}

} // namespace
} // namespace hari::test
