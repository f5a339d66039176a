#pragma once

#include "engine/assets/AssetName.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundBank.h"

#include <memory>
#include <vector>

namespace hari {

class AssetLibrary;
class NullAudioBackend;
struct Time;

/// The front end of audio: starts declared sounds on a backend (the null backend until a
/// window brings a device) and keeps track of which are still playing. Sounds run in real
/// time: a time scale of 0 pauses the game, not its sounds.
class AudioSystem {
public:
    /// Sounds timed by `time`, the declared ones found in `assets`.
    AudioSystem(const Time& time, const AssetLibrary& assets);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Sends later sounds to `backend`; the sounds playing now are forgotten.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    /// The backend in use.
    AudioBackend& backend() { return *device; }
    /// The null backend with its record when it is the backend in use, else null.
    const NullAudioBackend* recorder() const;
    /// The declared sounds, decoded.
    SoundBank& sounds() { return bank; }

    /// Starts `what.clip` now (its start time is filled in, its volume kept within 0 … 1).
    /// Returns 0 and plays nothing for an empty clip or one that is not a declared sound.
    VoiceId play(PlayedSound what);
    /// Stops a voice early; nothing when it already ended.
    void stop(VoiceId voice);
    /// Moves a playing voice with its source; the record of what plays keeps where it began.
    void move(VoiceId voice, const math::Vec3& position);
    /// True while `voice` loops or has not reached the end of its sound.
    bool isPlaying(VoiceId voice) const;
    /// Plays `clip` once at a world position, from no source.
    void playClipAtPoint(const AssetName<AssetKind::Sound>& clip, const math::Vec3& position, float volume = 1.0f);
    /// What the voices still playing play, oldest first.
    std::vector<PlayedSound> playing() const;

private:
    struct Voice {
        VoiceId id;
        double endsAt;
        PlayedSound what;
    };

    bool ended(const Voice& voice) const;

    const Time& time;
    const AssetLibrary& assets;
    SoundBank bank;
    std::unique_ptr<AudioBackend> device;
    std::vector<Voice> voices;
    VoiceId lastId = 0;
};

} // namespace hari
