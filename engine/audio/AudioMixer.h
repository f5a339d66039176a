#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Math.h"

#include <cstddef>
#include <vector>

namespace hari {

/// Mixes started voices into interleaved stereo float frames; no device, no thread, no lock
/// (SdlAudioBackend adds those). Each voice plays at its volume, its pitch by resampling
/// (linear interpolation; a negative pitch plays backwards from the end, 0 holds), once or
/// looping, and is heard from the listener with inverse-distance attenuation clamped to
/// [minDistance, maxDistance]: full volume within minDistance, minDistance / distance
/// beyond it, and no further fall-off past maxDistance. Mono sounds go to both channels;
/// sounds of more channels are heard through their first two.
class AudioMixer {
public:
    /// Within this distance of the listener a sound plays at full volume.
    static constexpr float minDistance = 1.0f;
    /// Past this distance a sound grows no quieter (minDistance / maxDistance).
    static constexpr float maxDistance = 50.0f;

    /// Mixes for an output of `sampleRate` frames per second.
    explicit AudioMixer(int sampleRate);

    /// Starts `voice`; `sound` must outlive the voice (the sound bank keeps every sound).
    void play(VoiceId voice, const PlayedSound& what, const Sound& sound);
    /// Stops `voice`; nothing when it already ended.
    void stop(VoiceId voice);
    /// Moves a playing voice; nothing when it already ended.
    void move(VoiceId voice, const math::Vec3& position);
    /// Moves the listener that positioned sounds are heard from.
    void setListener(const math::Vec3& position) { listener = position; }
    /// Overwrites `frames` stereo frames of `out` with the mix, clipped to -1 … 1, and drops
    /// the voices that reached their end.
    void mix(float* out, std::size_t frames);
    /// Voices still playing.
    std::size_t voiceCount() const { return voices.size(); }
    /// The output sample rate.
    int sampleRate() const { return rate; }
    /// Gain of a sound at `distance` from the listener.
    static float attenuation(float distance);

private:
    struct Voice {
        VoiceId id;
        const Sound* sound;
        /// Read position in frames of the sound.
        double frame;
        /// Sound frames per output frame.
        double step;
        float volume;
        math::Vec3 at;
        bool loop;
    };

    /// Adds one voice into `out`; false once it reached its end.
    bool add(Voice& voice, float* out, std::size_t frames) const;
    static float sampleAt(const Sound& sound, double frame, int channel, bool loop);

    int rate;
    math::Vec3 listener{0.0f};
    std::vector<Voice> voices;
};

} // namespace hari
