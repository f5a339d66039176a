/*
 * Mixes short made-up sounds and compares the samples with values worked out by hand, then plays
 * one through a real SDL device. The mixer tests call mix themselves, so each call moves the
 * voices on by exactly the frames asked for, and a voice drops out of voiceCount once its sound
 * has ended. Output is interleaved left and right. In the backend test the device's thread does
 * the mixing, so that test has to wait for the result.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/Sound.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace hari {
namespace {

// A mono ramp 0, 0.1, 0.2 ... so the frame read shows in the sample value.
Sound ramp(int frames, int rate = 100) {
    Sound s;
    s.sampleRate = rate;
    for (int i = 0; i < frames; ++i)
        s.samples.push_back(0.1f * static_cast<float>(i));
    return s;
}

PlayedSound at(math::Vec3 position, float volume = 1.0f, float pitch = 1.0f, bool loop = false) {
    PlayedSound p;
    p.position = position;
    p.volume = volume;
    p.pitch = pitch;
    p.loop = loop;
    return p;
}

// Voices keep their place between calls, so a second call returns the frames that follow the
// first. It suits mono sounds only, as it expects both channels to be equal.
std::vector<float> mixLeft(AudioMixer& mixer, std::size_t frames) {
    std::vector<float> out(frames * 2);
    mixer.mix(out.data(), frames);
    std::vector<float> left;
    for (std::size_t i = 0; i < frames; ++i) {
        EXPECT_FLOAT_EQ(out[2 * i], out[2 * i + 1]) << "a mono sound plays on both channels";
        left.push_back(out[2 * i]);
    }
    return left;
}

void expectNear(const std::vector<float>& got, const std::vector<float>& want) {
    // A fatal check, so the loop below never reads past the shorter vector; it leaves this helper
    // but not the test that called it.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-5f) << "frame " << i;
}

TEST(AudioMixerTest, PitchResamplesAndTheVoiceEndsWithItsSound) {
    struct Case {
        float pitch;
        std::vector<float> left;
    };
    // Pitch is the distance read per output frame. At 0.5 every second value lies midway between
    // two samples, such as 0.05; at 2 the third read would be at frame 4, past the end, and gives
    // silence. At -1 reading starts from the last frame and runs back to the first.
    const Case cases[] = {
        {1.0f, {0.0f, 0.1f, 0.2f, 0.3f, 0.0f, 0.0f}},
        {0.5f, {0.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f}},
        {2.0f, {0.0f, 0.2f, 0.0f, 0.0f, 0.0f, 0.0f}},
        {-1.0f, {0.3f, 0.2f, 0.1f, 0.0f, 0.0f, 0.0f}},
    };
    const Sound sound = ramp(4);
    for (const Case& c : cases) {
        AudioMixer mixer(100);
        mixer.play(1, at({}, 1.0f, c.pitch), sound);
        expectNear(mixLeft(mixer, 6), c.left);
        // At pitch 0.5 six frames advance only to position 3 of 4, so that voice is still alive;
        // the others have run out.
        EXPECT_EQ(mixer.voiceCount(), c.pitch == 0.5f ? 1u : 0u) << c.pitch;
    }
}

TEST(AudioMixerTest, ALoopWrapsAroundAndPlaysUntilStopped) {
    const Sound sound = ramp(3);
    AudioMixer mixer(100);
    mixer.play(4, at({}, 1.0f, 1.0f, true), sound);
    expectNear(mixLeft(mixer, 7), {0.0f, 0.1f, 0.2f, 0.0f, 0.1f, 0.2f, 0.0f});
    EXPECT_EQ(mixer.voiceCount(), 1u);
    mixer.stop(4);
    // No voice has this id; stopping it must do nothing.
    mixer.stop(99);
    expectNear(mixLeft(mixer, 2), {0.0f, 0.0f});
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(AudioMixerTest, TheSoundsSampleRateIsConvertedToTheOutputs) {
    const Sound sound = ramp(8, 200);
    AudioMixer mixer(100);
    mixer.play(1, at({}), sound);
    // A 200 Hz sound in a 100 Hz mix advances two samples per frame, so samples 0, 2, 4 and 6 are
    // heard.
    expectNear(mixLeft(mixer, 4), {0.0f, 0.2f, 0.4f, 0.6f});
}

TEST(AudioMixerTest, VoicesAddUpAtTheirVolumeAndTheMixIsClipped) {
    Sound loud;
    loud.sampleRate = 100;
    loud.samples = {0.8f, 0.8f, -0.8f};
    AudioMixer mixer(100);
    mixer.play(1, at({}, 0.5f), loud);
    mixer.play(2, at({}, 1.0f), loud);
    // The sum is 0.8 * 0.5 + 0.8 = 1.2, which is cut to 1. Both voices end with these three
    // frames, so the next one is heard alone at 0.8 * 0.25 = 0.2.
    expectNear(mixLeft(mixer, 3), {1.0f, 1.0f, -1.0f});
    mixer.play(3, at({}, 0.25f), loud);
    expectNear(mixLeft(mixer, 1), {0.2f});
}

TEST(AudioMixerTest, DistanceToTheListenerAttenuates) {
    struct Case {
        float distance;
        float gain;
    };
    // Up to minDistance the gain is 1, then it falls as minDistance / distance. From maxDistance
    // on it stays at its lowest value instead of going to zero.
    const Case cases[] = {{0.0f, 1.0f}, {AudioMixer::minDistance, 1.0f}, {4.0f, 0.25f}, {10.0f, 0.1f},
                          {AudioMixer::maxDistance, AudioMixer::minDistance / AudioMixer::maxDistance},
                          {1000.0f, AudioMixer::minDistance / AudioMixer::maxDistance}};
    Sound flat;
    flat.sampleRate = 100;
    flat.samples = {0.5f, 0.5f};
    for (const Case& c : cases) {
        AudioMixer mixer(100);
        // Away from the origin, so a gain taken from the sound's position alone would give wrong
        // values.
        mixer.setListener({10.0f, 0.0f, 0.0f});
        mixer.play(1, at({10.0f, 0.0f, c.distance}), flat);
        expectNear(mixLeft(mixer, 1), {0.5f * c.gain});
        // The listener moving while the sound plays changes what is heard next.
        mixer.setListener({10.0f, 0.0f, c.distance});
        expectNear(mixLeft(mixer, 1), {0.5f});
    }
}

TEST(AudioMixerTest, StereoSoundsKeepTheirChannelsAndEmptyOnesPlayNothing) {
    Sound stereo;
    stereo.sampleRate = 100;
    stereo.channels = 2;
    stereo.samples = {0.1f, -0.1f, 0.2f, -0.2f};
    const Sound empty;
    AudioMixer mixer(100);
    mixer.play(1, at({}), stereo);
    mixer.play(2, at({}), empty);
    std::vector<float> out(4);
    mixer.mix(out.data(), 2);
    expectNear(out, {0.1f, -0.1f, 0.2f, -0.2f});
    // The stereo sound's four samples are just two frames, so it has ended, and the empty sound
    // leaves no voice behind.
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(SdlAudioBackendTest, OpensTheDummyDriverAndMixesOnItsThread) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL picks its driver when audio is initialised, so the variable has to be set before this
    // call. The dummy driver needs no sound hardware.
    auto backend = SdlAudioBackend::open();
    ASSERT_TRUE(backend);
    EXPECT_GT(backend->sampleRate(), 0);
    Sound sound;
    sound.sampleRate = backend->sampleRate();
    sound.samples.assign(64, 0.5f);
    backend->play(1, at({}), sound);
    backend->setListener({1.0f, 2.0f, 3.0f});
    // Polls for at most 200 * 5 ms = 1 s, so a callback that never runs fails the test instead of
    // hanging it.
    for (int wait = 0; wait < 200 && backend->voiceCount() > 0; ++wait)
        SDL_Delay(5);
    EXPECT_EQ(backend->voiceCount(), 0u) << "the device's callback played the sound to its end";
}

} // namespace
} // namespace hari
