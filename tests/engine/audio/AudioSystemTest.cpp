/*
 * Passes sounds straight to the AudioSystem, without a source component, and reads back the gain
 * and pan it gives each voice. The gain joins the sound's volume with the distance to the
 * listener, the stored volume setting for its bus and whether audio is suspended. The tests vary
 * these one or two at a time and put the sound at the listener when distance should not count. The
 * last one fills all the voices to see which gives way.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/dump/StateDump.h"
#include "support/TestWorld.h"

#include <cmath>

namespace hari::test {
namespace {

using nlohmann::json;

class SystemFixture {
public:
    SystemFixture() { t.world.assets.add(AssetKind::Sound, "Hum", {{"tone", {{"frequency", 220}, {"seconds", 1.0}}}}); }
    AudioSystem& audio() { return t.world.audio(); }
    PlayedSound sound(math::Vec3 at, float volume = 1.0f) {
        PlayedSound s;
        s.clip = "Hum";
        s.position = at;
        s.volume = volume;
        // Looping keeps a voice from ending in the middle of a test, so the lists read later have
        // a known length.
        s.loop = true;
        return s;
    }
    // Falls back to a default sound when nothing is playing, so a failed expectation does not turn
    // into a read from an empty list.
    PlayedSound only() {
        const std::vector<PlayedSound> now = audio().playing();
        EXPECT_EQ(now.size(), 1u);
        return now.empty() ? PlayedSound{} : now.front();
    }

    TestWorld t;
};

TEST(AudioSystem, DistanceFallsOffByTheSourcesRolloffBetweenItsDistances) {
    struct Case {
        Rolloff rolloff;
        float minDistance, maxDistance, distance, gain;
    };
    // The logarithmic gain is the least distance divided by the distance: 2 / 4 = 0.5. Past the
    // greatest distance it stays where it was there, 1 / 10 = 0.1. The linear one falls evenly:
    // (12 - 7) / (12 - 2) = 0.5. In the last row both distances are 5, which leaves no span to
    // divide by, and the gain is 1.
    const Case cases[] = {
        {Rolloff::Logarithmic, 1, 50, 0, 1},    {Rolloff::Logarithmic, 1, 50, 4, 0.25f},
        {Rolloff::Logarithmic, 2, 50, 4, 0.5f}, {Rolloff::Logarithmic, 1, 10, 100, 0.1f},
        {Rolloff::Linear, 2, 12, 1, 1},         {Rolloff::Linear, 2, 12, 7, 0.5f},
        {Rolloff::Linear, 2, 12, 12, 0},        {Rolloff::Linear, 2, 12, 40, 0},
        {Rolloff::Linear, 5, 5, 40, 1},
    };
    for (const Case& c : cases) {
        SystemFixture f;
        PlayedSound s = f.sound({0, 0, c.distance});
        s.rolloff = c.rolloff;
        s.minDistance = c.minDistance;
        s.maxDistance = c.maxDistance;
        // No frame is run before the checks, so the gain must already be worked out when the sound
        // starts.
        f.audio().play(s);
        EXPECT_NEAR(f.only().gain, c.gain, 1e-5f) << int(c.rolloff) << " at " << c.distance;
        EXPECT_NEAR(f.only().pan, 0.0f, 1e-5f) << "straight ahead is centred";
    }
}

TEST(AudioSystem, TheMainCameraHearsAndPansByDirectionHeadless) {
    SystemFixture f;
    f.t.load({{"objects",
               {{{"id", "eye"},
                 {"position", {10, 0, 0}},
                 {"rotation", {0, 90, 0}},
                 {"components", {{{"type", "Camera"}, {"main", true}}}}}}}});
    // The camera looks along +X, so its right is -Z.
    f.audio().play(f.sound({10, 0, -3}));
    // Two units straight ahead of the camera, so half as loud and centred.
    f.audio().play(f.sound({12, 0, 0}));
    PlayedSound nonSpatial = f.sound({10, 0, 300});
    nonSpatial.spatial = false;
    f.audio().play(nonSpatial);
    f.t.frames(1);
    const json dumped = dumpState(f.t.world)["audio"]["playing"];
    // The entries come in the order the sounds were started, which is what the indexes below rely
    // on.
    ASSERT_EQ(dumped.size(), 3u);
    EXPECT_NEAR(dumped[0]["pan"].get<float>(), 1.0f, 1e-4f);
    EXPECT_NEAR(dumped[0]["gain"].get<float>(), 1.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(dumped[1]["pan"].get<float>(), 0.0f, 1e-4f);
    EXPECT_NEAR(dumped[1]["gain"].get<float>(), 0.5f, 1e-4f);
    EXPECT_NEAR(dumped[2]["gain"].get<float>(), 1.0f, 1e-4f) << "music and menu sounds ignore the listener";
    EXPECT_NEAR(dumped[2]["pan"].get<float>(), 0.0f, 1e-4f);
}

TEST(AudioSystem, VolumeSettingsFromTheStoreAndSuspensionApplyAtOnce) {
    SystemFixture f;
    // At the origin, where the listener is, so distance takes nothing away and the gain is the
    // volume times its setting.
    PlayedSound music = f.sound({}, 0.8f);
    music.spatial = false;
    music.bus = AudioBus::Music;
    f.audio().play(music);
    f.audio().play(f.sound({}, 0.5f));
    // Runs a frame before reading, so each check below sees the setting changed just above it. The
    // music comes first and the other sound second.
    const auto gains = [&] {
        f.t.frames(1);
        const std::vector<PlayedSound> now = f.audio().playing();
        return std::pair(now.at(0).gain, now.at(1).gain);
    };
    EXPECT_EQ(gains(), std::pair(0.8f, 0.5f)) << "both settings read 1 when never stored";
    f.t.world.prefs().setFloat("musicValue", 0.5f);
    // 0.8 × 0.5 = 0.4, while the other sound does not follow the music setting.
    EXPECT_EQ(gains(), std::pair(0.4f, 0.5f));
    f.t.world.prefs().setFloat("soundValue", 0.0f);
    EXPECT_EQ(gains(), std::pair(0.4f, 0.0f));
    f.t.world.prefs().setFloat("soundValue", 7.0f);
    EXPECT_EQ(gains(), std::pair(0.4f, 0.5f)) << "a setting out of range is held to 0 … 1";
    f.audio().setSuspended(true);
    EXPECT_EQ(gains(), std::pair(0.0f, 0.0f));
    f.audio().setSuspended(false);
    EXPECT_EQ(gains(), std::pair(0.4f, 0.5f)) << "both come back as they were";
}

TEST(AudioSystem, PastTheCapANewVoiceStealsTheQuietest) {
    SystemFixture f;
    // Fills every voice with volumes of 0.50, 0.51, 0.52 and so on, so there is one quietest and
    // it is known: the first.
    for (std::size_t i = 0; i < AudioSystem::maxVoices; ++i)
        ASSERT_NE(f.audio().play(f.sound({}, 0.5f + 0.01f * static_cast<float>(i))), 0u);
    EXPECT_EQ(f.audio().play(f.sound({}, 0.1f)), 0u) << "quieter than all: it does not start";
    ASSERT_EQ(f.audio().playing().size(), AudioSystem::maxVoices);
    const VoiceId loud = f.audio().play(f.sound({}, 1.0f));
    EXPECT_NE(loud, 0u);
    const std::vector<PlayedSound> now = f.audio().playing();
    ASSERT_EQ(now.size(), AudioSystem::maxVoices);
    // The voice started first is gone, so the second one now leads the list.
    EXPECT_FLOAT_EQ(now.front().volume, 0.51f) << "the quietest, 0.5, made room";
    // The voices that filled the cap and the loud one. The sound that was turned away is not
    // recorded as played.
    EXPECT_EQ(f.t.world.audio().recorder()->playedCount(), AudioSystem::maxVoices + 1);
}

} // namespace
} // namespace hari::test
