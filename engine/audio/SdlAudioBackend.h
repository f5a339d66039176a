#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

#include <SDL.h>

#include <memory>
#include <mutex>

namespace hari {

/// Plays voices on an SDL audio device. Mixing, streamed sounds' decoding included, runs on
/// SDL's audio thread in an AudioMixer guarded by a mutex; see AudioMixer for pitch, looping,
/// gain glides and the limiter.
class SdlAudioBackend final : public AudioBackend {
public:
    /// Opens the default output device (stereo float); null, with a warning, when none opens.
    static std::unique_ptr<SdlAudioBackend> open();
    /// Closes the device, once its callback has returned.
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void play(VoiceId voice, const PlayedSound& what, const Sound& sound) override;
    void stop(VoiceId voice) override;
    void setGains(VoiceId voice, float left, float right) override;
    /// The device's sample rate.
    int sampleRate() const { return mixer.sampleRate(); }
    /// Voices still sounding on the device.
    std::size_t voiceCount();

private:
    SdlAudioBackend() = default;
    static void fill(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device = 0;
    bool ownsSubsystem = false;
    std::mutex lock;
    AudioMixer mixer{44100};
};

} // namespace hari
