#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string>

namespace hari {

struct Sound;

/// Identifies one started sound; 0 is none.
using VoiceId = std::uint64_t;

/// Which volume setting scales a sound.
enum class AudioBus { Effects, Music };

/// How a positioned sound grows quieter between its minimum and maximum distance.
enum class Rolloff {
    /// minDistance / distance, the way sound thins out in the open; no quieter past the maximum.
    Logarithmic,
    /// Straight down from full at the minimum distance to silence at the maximum.
    Linear,
};

/// What one started sound plays, where and how.
struct PlayedSound {
    /// Name of the declared sound.
    std::string clip;
    /// Scene id of the audio source's object; empty for a sound played at a point.
    std::string source;
    math::Vec3 position{0.0f};
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    /// Heard from where it is (panned and falling off with distance); music and menu sounds
    /// are not.
    bool spatial = true;
    float minDistance = 1.0f;
    float maxDistance = 50.0f;
    Rolloff rolloff = Rolloff::Logarithmic;
    AudioBus bus = AudioBus::Effects;
    /// Game time when it started.
    double time = 0.0;
    /// What is heard now: volume × distance fall-off × the bus's setting (0 while suspended).
    float gain = 1.0f;
    /// -1 all left … 0 centred … 1 all right, by the direction from the listener.
    float pan = 0.0f;
};

/// Where the audio system sends sounds: a device, or the null backend headless. The audio
/// system decides when a sound ends and how loud each is in each ear, so a backend only
/// starts, stops and re-levels voices.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Starts `voice` playing `sound` as `what` describes, at its gain and pan.
    virtual void play(VoiceId voice, const PlayedSound& what, const Sound& sound) = 0;
    /// Stops `voice` early (a few milliseconds' fade, so it does not click); nothing when it
    /// already ended.
    virtual void stop(VoiceId voice) = 0;
    /// Sets the gain of each ear of a playing voice; a backend that plays nothing ignores it.
    virtual void setGains(VoiceId, float /*left*/, float /*right*/) {}
};

} // namespace hari
