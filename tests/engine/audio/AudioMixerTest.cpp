/*
 * Starts voices on an AudioMixer, pulls blocks of frames out of it by hand and compares the
 * samples with values worked out beforehand. Nothing moves until mix is called, so each test
 * decides exactly how far a voice has got when it changes a gain, stops it or counts the voices.
 * Ramps make the position in the sound readable from the sample, and flat sounds make every step
 * in the output a change of gain. The last test leaves the mixing to SDL's audio thread and can
 * only wait for the outcome.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/OggFile.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/Sound.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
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

PlayedSound at(math::Vec3 position, float gain = 1.0f, float pitch = 1.0f, bool loop = false) {
    PlayedSound p;
    p.position = position;
    p.gain = gain;
    p.pitch = pitch;
    p.loop = loop;
    return p;
}

// Moves every voice of the mixer on by `frames`, so calls one after another give consecutive
// stretches of sound. The output interleaves left and right. Both must match here, which rules
// this helper out for stereo sounds and for uneven ear gains.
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
    // A failed assertion leaves only this helper, not the test that called it. It keeps the loop
    // from reading past the shorter list.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-5f) << "frame " << i;
}

TEST(AudioMixerTest, PitchResamplesAndTheVoiceEndsWithItsSound) {
    struct Case {
        float pitch;
        std::vector<float> left;
    };
    // The ramp has frames 0 to 0.3. At pitch 0.5 the position moves half a frame at a time, so
    // values between two frames appear: position 0.5 gives 0.05. At pitch 2 frames 0 and 2 are
    // read and the next position, 4, is past the end. A negative pitch starts at the last frame
    // and runs down to the first.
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
        // Six frames at half pitch bring the voice to position 3 of 4, so it alone is still
        // playing.
        EXPECT_EQ(mixer.voiceCount(), c.pitch == 0.5f ? 1u : 0u) << c.pitch;
    }
}

TEST(AudioMixerTest, ALoopWrapsAroundAndPlaysUntilStopped) {
    const Sound sound = ramp(3);
    AudioMixer mixer(100);
    mixer.play(4, at({}, 1.0f, 1.0f, true), sound);
    // Seven frames are two rounds of three and the first frame of a third.
    expectNear(mixLeft(mixer, 7), {0.0f, 0.1f, 0.2f, 0.0f, 0.1f, 0.2f, 0.0f});
    EXPECT_EQ(mixer.voiceCount(), 1u);
    mixer.stop(4);
    // Stopping a voice that was not started must do no harm. Without the stop of voice 4, the next
    // sample would have been 0.1.
    mixer.stop(99);
    expectNear(mixLeft(mixer, 2), {0.0f, 0.0f});
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(AudioMixerTest, TheSoundsSampleRateIsConvertedToTheOutputs) {
    // 200 frames a second played into 100 means two frames of the sound for each one put out,
    // hence 0, 0.2, 0.4, 0.6.
    const Sound sound = ramp(8, 200);
    AudioMixer mixer(100);
    mixer.play(1, at({}), sound);
    expectNear(mixLeft(mixer, 4), {0.0f, 0.2f, 0.4f, 0.6f});
}

TEST(AudioMixerTest, VoicesAddUpAtTheirGainAndTheLimiterKeepsManyUnderTheCeiling) {
    Sound quiet;
    quiet.sampleRate = 100;
    quiet.samples = {0.2f, 0.2f, -0.2f};
    AudioMixer mixer(100);
    mixer.play(1, at({}, 0.5f), quiet);
    mixer.play(2, at({}, 1.0f), quiet);
    // The first voice adds 0.2 × 0.5 = 0.1 and the second 0.2, which makes 0.3.
    expectNear(mixLeft(mixer, 3), {0.3f, 0.3f, -0.3f});

    Sound loud;
    loud.sampleRate = 48000;
    for (int i = 0; i < 4800; ++i)
        loud.samples.push_back(0.9f * std::sin(static_cast<float>(i) * 0.05f));
    // All 32 voices start before the first mix and so run in step. Unlimited, their peaks would
    // add up to 32 × 0.9 = 28.8.
    AudioMixer crowd(48000);
    for (VoiceId v = 1; v <= 32; ++v)
        crowd.play(v, at({}, 1.0f), loud);
    float peak = 0.0f;
    for (float sample : mixLeft(crowd, 4800))
        peak = std::max(peak, std::abs(sample));
    EXPECT_LE(peak, AudioMixer::ceiling + 1e-6f) << "32 loud voices at once do not clip";
    EXPECT_GT(peak, 0.5f) << "and are still heard";
}

TEST(AudioMixerTest, PanSharesTheGainBetweenTheEars) {
    struct Case {
        float pan;
        float left, right;
    };
    // The factors are for a gain of 1 and the call passes 0.5, so a pan of 0.5 gives 0.2705 on the
    // left and 0.5 on the right. The centre keeps both ears at the full gain, and a pan of -3
    // counts as -1.
    for (const Case& c : {Case{0.0f, 1.0f, 1.0f}, Case{-1.0f, 1.0f, 0.0f}, Case{1.0f, 0.0f, 1.0f},
                          Case{0.5f, 0.541f, 1.0f}, Case{-3.0f, 1.0f, 0.0f}}) {
        const math::Vec2 ears = AudioMixer::earGains(0.5f, c.pan);
        EXPECT_NEAR(ears.x, 0.5f * c.left, 1e-3f) << c.pan;
        EXPECT_NEAR(ears.y, 0.5f * c.right, 1e-3f) << c.pan;
    }
}

// The largest jump between neighbouring samples, which is what is heard as a click. It gives 0 for
// fewer than two samples.
float mixerTestLargestStep(const std::vector<float>& mix) {
    float largest = 0.0f;
    for (std::size_t i = 1; i < mix.size(); ++i)
        largest = std::max(largest, std::abs(mix[i] - mix[i - 1]));
    return largest;
}

TEST(AudioMixerTest, GainChangesAndStopsGlideInsteadOfClicking) {
    Sound flat;
    flat.sampleRate = 48000;
    flat.samples.assign(48000, 0.8f);
    AudioMixer mixer(48000);
    mixer.play(1, at({}, 1.0f, 1.0f, true), flat);
    // Lets the voice sound at full gain first, so that the change below starts from 0.8.
    mixLeft(mixer, 10);
    mixer.setGains(1, 0.0f, 0.0f);
    // 480 frames are 10 ms at this rate. A glide from 0.8 to 0 spread over them moves about 0.0017
    // a frame, well below the limit of 0.01, while a sudden cut would step by 0.8.
    const std::vector<float> fade = mixLeft(mixer, 480);
    EXPECT_LT(mixerTestLargestStep(fade), 0.01f);
    EXPECT_NEAR(fade.back(), 0.0f, 1e-6f) << "the gain reaches its target within the block";
    mixer.setGains(1, 1.0f, 1.0f);
    mixLeft(mixer, 480);
    mixer.stop(1);
    const std::vector<float> stop = mixLeft(mixer, 480);
    EXPECT_LT(mixerTestLargestStep(stop), 0.01f) << "a stop fades out";
    // The step test sees only jumps inside the block. This one covers the join with the block
    // before, where the level was 0.8.
    EXPECT_GT(stop.front(), 0.7f) << "and begins at once";
    EXPECT_EQ(mixer.voiceCount(), 0u) << "the stopped voice is gone once silent";
}

TEST(AudioMixerTest, AStreamedSoundPlaysTheSameSamplesAsTheDecodedOneAndLoopsWithoutAGap) {
    const std::filesystem::path file = std::filesystem::path(HARI_SOURCE_DIR) / "tests/fixtures/sounds/tone.ogg";
    std::string error;
    std::optional<Sound> decoded = readOgg(file, error);
    std::optional<Sound> streamed = openOggStream(file, error);
    // Both must be present before either is dereferenced below.
    ASSERT_TRUE(decoded && streamed) << error;
    ASSERT_EQ(streamed->frames(), decoded->frames());
    EXPECT_TRUE(streamed->samples.empty());
    const std::size_t frames = decoded->frames();
    // Mixing at the sound's own rate leaves out resampling, so the two outputs can be compared
    // frame by frame.
    AudioMixer a(decoded->sampleRate), b(decoded->sampleRate);
    a.play(1, at({}, 1.0f, 1.0f, true), *decoded);
    b.play(1, at({}, 1.0f, 1.0f, true), *streamed);
    // Two and a half times through: across blocks and twice across the loop's seam.
    const std::vector<float> fromMemory = mixLeft(a, frames * 5 / 2), fromFile = mixLeft(b, frames * 5 / 2);
    expectNear(fromFile, fromMemory);
    EXPECT_EQ(b.voiceCount(), 1u);

    AudioMixer once(decoded->sampleRate);
    // The same streamed sound is still held by a voice in `b`, halfway through. This voice has to
    // start from the beginning all the same.
    once.play(2, at({}), *streamed);
    mixLeft(once, frames + 10);
    EXPECT_EQ(once.voiceCount(), 0u) << "a streamed sound that does not loop ends with its file";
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
    // Two frames of two channels, read directly because the left and right samples differ.
    std::vector<float> out(4);
    mixer.mix(out.data(), 2);
    expectNear(out, {0.1f, -0.1f, 0.2f, -0.2f});
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(SdlAudioBackendTest, OpensTheDummyDriverAndMixesOnItsThread) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver variable is set before this call because SDL looks at it when it starts its
    // audio.
    auto backend = SdlAudioBackend::open();
    ASSERT_TRUE(backend);
    EXPECT_GT(backend->sampleRate(), 0);
    Sound sound;
    sound.sampleRate = backend->sampleRate();
    sound.samples.assign(64, 0.5f);
    backend->play(1, at({}), sound);
    backend->setGains(1, 0.5f, 0.25f);
    // Mixing happens on another thread, so the test polls for at most 200 × 5 ms, one second, and
    // leaves as soon as the voice is gone.
    for (int wait = 0; wait < 200 && backend->voiceCount() > 0; ++wait)
        SDL_Delay(5);
    EXPECT_EQ(backend->voiceCount(), 0u) << "the device's callback played the sound to its end";
}

} // namespace
} // namespace hari
