/*
 * Plays real scene changes in a small world and checks what the audio system reports as sounding:
 * which clips, at what gain and since when. Generated tones stand under the clip names the scenes
 * ask for. The first two tests run frames for a set time and then read gains and start times, so
 * each check belongs to a known point of a fade. The last one puts a mixing backend under the same
 * scenes and searches the samples for silence and jumps.
 */
#include "kits/menu/MusicManager.h"

#include "engine/audio/AudioMixer.h"
#include "support/SceneFolderWorld.h"

#include <cmath>
#include <memory>
#include <vector>

namespace hari::test {
namespace {

// Day plays TuneA over Air; Loading names no music; Night plays TuneB with the Fight cue;
// Garden plays TuneA again, quieter.
class MusicFixture {
public:
    MusicFixture() : w(std::filesystem::path(HARI_FIXTURES_DIR) / "music") {
        const auto tone = [](float frequency) {
            // Two seconds is shorter than the tests listen, so a piece has to loop to be heard at
            // the later checks.
            return nlohmann::json{{"tone", {{"frequency", frequency}, {"seconds", 2}, {"volume", 0.3}}}};
        };
        w.world.assets.add(AssetKind::Sound, "TuneA", tone(220));
        w.world.assets.add(AssetKind::Sound, "TuneB", tone(330));
        w.world.assets.add(AssetKind::Sound, "Fight", tone(440));
        w.world.assets.add(AssetKind::Sound, "Air", tone(110));
    }
    void go(const char* scene) { EXPECT_TRUE(w.world.scenes().loadScene(scene)); }
    /// The gain of `clip` now, -1 when it does not play.
    float gain(const std::string& clip) {
        // The first voice of the clip counts. As no gain is negative, -1 tells a stopped clip from
        // one that runs on silently at 0.
        for (const PlayedSound& s : w.world.audio().playing())
            if (s.clip == clip)
                return s.gain;
        return -1.0f;
    }
    // Serves as a voice's identity: the same start time after a scene change means the piece was
    // not started again.
    double startOf(const std::string& clip) {
        for (const PlayedSound& s : w.world.audio().playing())
            if (s.clip == clip)
                return s.time;
        return -1.0;
    }
    // Dereferenced unchecked, so a scene that brings a manager must be loaded first.
    kits::MusicManager& music() { return *kits::MusicManager::instance(w.world); }

    SceneFolderWorld w;
};

TEST(MusicManager, CrossFadesIntoTheNextScenesMusicAndPlaysThroughTheLoadingScene) {
    MusicFixture f;
    ASSERT_TRUE(f.w.world.scenes().loadNow("Day"));
    f.w.run(2.0f);
    EXPECT_NEAR(f.gain("TuneA"), 0.6f, 1e-4f);
    EXPECT_NEAR(f.gain("Air"), 0.5f, 1e-4f);
    const double began = f.startOf("TuneA");

    f.go("Loading");
    f.w.run(1.0f);
    EXPECT_NEAR(f.gain("TuneA"), 0.6f, 1e-4f) << "a scene that names no music keeps what plays";
    EXPECT_EQ(f.startOf("TuneA"), began);

    f.go("Night");
    // Gains move at one steady rate, not in proportion to their size: 0.5 in 0.75 s. TuneA falls
    // from 0.6 to 0.1, TuneB rises from 0 to 0.5 and Air goes from 0.5 to 0.
    f.w.run(0.75f);
    EXPECT_NEAR(f.gain("TuneA"), 0.1f, 0.02f) << "half way through the fade";
    EXPECT_NEAR(f.gain("TuneB"), 0.5f, 0.02f);
    EXPECT_NEAR(f.gain("Air"), 0.0f, 0.02f);
    f.w.run(1.5f);
    EXPECT_EQ(f.gain("TuneA"), -1.0f) << "a piece that faded out stops";
    EXPECT_EQ(f.gain("Air"), -1.0f);
    EXPECT_NEAR(f.gain("TuneB"), 0.8f, 1e-4f);

    f.go("Garden");
    f.w.run(2.0f);
    // TuneA had stopped during Night, so Garden starts it anew; this start is the one Day has to
    // keep.
    const double garden = f.startOf("TuneA");
    f.go("Day");
    f.w.run(2.0f);
    EXPECT_EQ(f.startOf("TuneA"), garden) << "the same piece in the next scene plays on";
    EXPECT_NEAR(f.gain("TuneA"), 0.6f, 1e-4f) << "at the next scene's volume";
    EXPECT_EQ(f.w.world.findObjectsOfType<kits::MusicManager>().size(), 1u);
}

TEST(MusicManager, TheFightCueTakesOverWhileHeldAndHandsBackAndADialogueDucks) {
    MusicFixture f;
    ASSERT_TRUE(f.w.world.scenes().loadNow("Night"));
    f.w.run(2.0f);
    const double began = f.startOf("TuneB");
    // A hold has to be renewed before each frame; once the calls end, the cue fades and the
    // scene's piece returns.
    for (int i = 0; i < 120; ++i) {
        f.music().holdFight();
        f.w.frames(1);
    }
    EXPECT_TRUE(f.music().fighting());
    EXPECT_NEAR(f.gain("Fight"), 0.7f, 1e-4f);
    EXPECT_NEAR(f.gain("TuneB"), 0.0f, 1e-4f) << "silent under the fight, still playing";
    f.w.run(2.0f);
    EXPECT_FALSE(f.music().fighting());
    EXPECT_EQ(f.gain("Fight"), -1.0f);
    EXPECT_NEAR(f.gain("TuneB"), 0.8f, 1e-4f);
    EXPECT_EQ(f.startOf("TuneB"), began) << "the scene's piece goes on from where it was";

    for (int i = 0; i < 120; ++i) {
        f.music().holdDuck();
        f.w.frames(1);
    }
    // Ducking scales the scene's own volume: 0.8 * 0.35 = 0.28.
    EXPECT_NEAR(f.gain("TuneB"), 0.8f * 0.35f, 1e-4f);
    f.w.run(2.0f);
    EXPECT_NEAR(f.gain("TuneB"), 0.8f, 1e-4f);

    f.go("Day");
    f.w.run(2.0f);
    for (int i = 0; i < 60; ++i) {
        f.music().holdFight();
        f.w.frames(1);
    }
    EXPECT_NEAR(f.gain("TuneA"), 0.6f, 1e-4f) << "a scene without a fight cue keeps its music";
    EXPECT_EQ(f.gain("Fight"), -1.0f);
}

// Mixes what the world plays, frame by frame, as a device would.
class CapturingBackend final : public AudioBackend {
public:
    static constexpr int rate = 48000;
    void play(VoiceId voice, const PlayedSound& what, const Sound& sound) override { mixer.play(voice, what, sound); }
    void stop(VoiceId voice) override { mixer.stop(voice); }
    void setGains(VoiceId voice, float left, float right) override { mixer.setGains(voice, left, right); }
    void capture(float seconds) {
        // Samples are interleaved left and right, hence twice the frame count: 1/60 s is about 800
        // frames, 1600 floats.
        std::vector<float> block(static_cast<std::size_t>(seconds * rate) * 2);
        mixer.mix(block.data(), block.size() / 2);
        for (std::size_t i = 0; i < block.size(); i += 2)
            left.push_back(block[i]);
    }

    AudioMixer mixer{rate};
    std::vector<float> left;
};

TEST(MusicManager, ASceneChangeNeverGapsOrClicksTheMusic) {
    MusicFixture f;
    auto owned = std::make_unique<CapturingBackend>();
    // Ownership moves to the audio system below, so this reference is good as long as the
    // fixture's world keeps the backend.
    CapturingBackend& device = *owned;
    // Set before the first scene loads, so that the mixer hears of the voices from their start.
    f.w.world.audio().setBackend(std::move(owned));
    ASSERT_TRUE(f.w.world.scenes().loadNow("Day"));
    const auto play = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            f.w.frames(1);
            device.capture(1.0f / 60.0f);
        }
    };
    play(2.0f);
    // The fade in from silence would count as a gap, so the search begins after it. That also
    // gives the first sample looked at a predecessor.
    const std::size_t settled = device.left.size();
    for (const char* scene : {"Loading", "Night", "Garden", "Day"}) {
        f.go(scene);
        play(2.5f);
    }
    // A 10 ms window of silence is a gap (the quietest window here holds two fading tones at
    // the 5 ms ramps of their loop seams, about 0.05 RMS); a jump between samples well beyond
    // what these tones move in one sample is a click.
    const std::size_t window = CapturingBackend::rate / 100;
    float quietest = 1.0f, largestJump = 0.0f;
    for (std::size_t at = settled; at + window <= device.left.size(); at += window) {
        double energy = 0.0;
        for (std::size_t i = at; i < at + window; ++i) {
            energy += double(device.left[i]) * device.left[i];
            largestJump = std::max(largestJump, std::abs(device.left[i] - device.left[i - 1]));
        }
        quietest = std::min(quietest, static_cast<float>(std::sqrt(energy / window)));
    }
    EXPECT_GT(quietest, 0.02f) << "no 10 ms of the music falls silent";
    // A 330 Hz sine of amplitude 0.24 moves at most 0.24 * 2π * 330 / 48000, about 0.010, in one
    // sample; the limit leaves room for two tones at once.
    EXPECT_LT(largestJump, 0.03f) << "no sample jumps";
}

} // namespace
} // namespace hari::test
