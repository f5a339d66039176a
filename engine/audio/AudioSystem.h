#pragma once

#include "engine/assets/AssetName.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundBank.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace hari {

class AssetLibrary;
class NullAudioBackend;
struct Time;

/// The front end of audio: starts declared sounds on a backend (the null backend until a
/// window brings a device), keeps track of which are still playing and decides how loud each
/// is in each ear: its volume, its fall-off and direction from the listener, the music or
/// effects setting and whether the game is suspended. Sounds run in real time: a time scale of
/// 0 pauses the game, not its sounds.
class AudioSystem {
public:
    /// Voices that sound at once; a later one steals the quietest.
    static constexpr std::size_t maxVoices = 32;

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

    /// Starts `what.clip` now (its start time, gain and pan are filled in, its volume kept
    /// within 0 … 1). Returns 0 and plays nothing for an empty clip, one that is not a declared
    /// sound, or one quieter than every voice when all are in use.
    VoiceId play(PlayedSound what);
    /// Stops a voice early; nothing when it already ended.
    void stop(VoiceId voice);
    /// Moves a playing voice with its source and sets its volume (0 … 1), heard from the next
    /// update on.
    void setVoice(VoiceId voice, const math::Vec3& position, float volume);
    /// True while `voice` loops or has not reached the end of its sound.
    bool isPlaying(VoiceId voice) const;
    /// Plays `clip` once at a world position, from no source.
    void playClipAtPoint(const AssetName<AssetKind::Sound>& clip, const math::Vec3& position, float volume = 1.0f);
    /// What the voices still playing play, oldest first, with their gain and pan now.
    std::vector<PlayedSound> playing() const;

    /// Where positioned sounds are heard from, and which way is right (the main camera).
    void setListener(const math::Vec3& position, const math::Quat& rotation);
    /// Scales every music voice (0 … 1), from the next update on.
    void setMusicVolume(float volume);
    /// Scales every other voice (0 … 1), from the next update on.
    void setEffectsVolume(float volume);
    float musicVolume() const { return music; }
    float effectsVolume() const { return effects; }
    /// Silences every voice while true (the window lost focus or is minimised); they play on
    /// unheard and are heard again, where they have got to, when it turns false.
    void setSuspended(bool suspended);
    bool suspended() const { return quiet; }
    /// Re-levels every voice for the listener, settings and volumes now; once a frame.
    void update();

private:
    struct Voice {
        VoiceId id;
        double endsAt;
        PlayedSound what;
    };

    bool ended(const Voice& voice) const;
    /// Fills in `what.gain` and `what.pan` as heard now.
    void level(PlayedSound& what) const;
    /// Makes room for a voice of `gain`: false when every voice is in use and louder.
    bool makeRoom(float gain);
    void sendGains(const Voice& voice);

    const Time& time;
    const AssetLibrary& assets;
    SoundBank bank;
    std::unique_ptr<AudioBackend> device;
    std::vector<Voice> voices;
    VoiceId lastId = 0;
    math::Vec3 listener{0.0f};
    math::Quat listenerRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float music = 1.0f;
    float effects = 1.0f;
    bool quiet = false;
};

} // namespace hari
