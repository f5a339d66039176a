#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VorbisStream.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace hari {

/// Mixes started voices into interleaved stereo float frames; no device, no thread, no lock
/// (SdlAudioBackend adds those). Each voice plays at a gain for each ear, its pitch by
/// resampling (linear interpolation; a negative pitch plays a decoded sound backwards from the
/// end, 0 holds), once or looping. Streamed sounds are decoded a block at a time as they play.
/// Gain changes and stops glide over a few milliseconds, so nothing clicks, and a limiter on
/// the sum keeps many loud voices from clipping.
class AudioMixer {
public:
    /// Frames a streamed voice decodes at a time.
    static constexpr std::size_t streamBlock = 4096;
    /// Peak the limiter holds the mix under.
    static constexpr float ceiling = 0.9f;

    /// Mixes for an output of `sampleRate` frames per second.
    explicit AudioMixer(int sampleRate);

    /// Starts `voice`; `sound` must outlive the voice (the sound bank keeps every sound). A
    /// streamed sound opens its file here.
    void play(VoiceId voice, const PlayedSound& what, const Sound& sound);
    /// Fades `voice` out and drops it; nothing when it already ended.
    void stop(VoiceId voice);
    /// Glides a playing voice to new ear gains.
    void setGains(VoiceId voice, float left, float right);
    /// Overwrites `frames` stereo frames of `out` with the mix, held within ±ceiling, and drops
    /// the voices that reached their end.
    void mix(float* out, std::size_t frames);
    /// Voices still playing.
    std::size_t voiceCount() const { return voices.size(); }
    /// The output sample rate.
    int sampleRate() const { return rate; }
    /// Gain of each ear for a sound at `gain` and `pan`: both ears full in the middle, an equal
    /// power curve towards the sides.
    static math::Vec2 earGains(float gain, float pan);

private:
    struct Voice {
        VoiceId id;
        const Sound* sound;
        /// Read position in frames of the sound, or of `block` for a streamed one.
        double frame;
        /// Sound frames per output frame.
        double step;
        math::Vec2 gain;
        math::Vec2 target;
        bool loop;
        bool stopping = false;
        std::unique_ptr<VorbisStream> stream;
        std::vector<float> block;
        std::size_t blockFrames = 0;
    };

    /// Adds one voice into `out`; false once it reached its end.
    bool add(Voice& voice, float* out, std::size_t frames) const;
    /// Makes frames `frame` and `frame + 1` of a streamed voice readable; false at its end.
    static bool fillBlock(Voice& voice);
    template <typename Read>
    bool addFrom(Voice& voice, float* out, std::size_t frames, Read read) const;
    static math::Vec2 decodedFrame(Voice& voice, bool& ended);
    static math::Vec2 streamedFrame(Voice& voice, bool& ended);
    void limit(float* out, std::size_t frames);

    int rate;
    std::size_t rampFrames;
    float release;
    float limiterGain = 1.0f;
    std::vector<Voice> voices;
};

} // namespace hari
