#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string>

namespace hari {

struct Sound;

/// Identifies one started sound; 0 is none.
using VoiceId = std::uint64_t;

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
    /// Game time when it started.
    double time = 0.0;
};

/// Where the audio system sends sounds: a device, or the null backend headless. The audio
/// system decides when a sound ends, so a backend only starts and stops voices.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Starts `voice` playing `sound` as `what` describes.
    virtual void play(VoiceId voice, const PlayedSound& what, const Sound& sound) = 0;
    /// Stops `voice` early; nothing when it already ended.
    virtual void stop(VoiceId voice) = 0;
    /// Moves a playing voice to a new world position (its source moved); a backend that
    /// places nothing ignores it.
    virtual void move(VoiceId, const math::Vec3&) {}
    /// Moves the listener that positioned sounds are heard from (usually the main camera);
    /// a backend that places nothing ignores it.
    virtual void setListener(const math::Vec3&) {}
};

} // namespace hari
