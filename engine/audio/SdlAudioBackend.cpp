/*
 * Feeds an SDL output device from a mixer. The game side starts, stops and levels voices in the
 * mixer, and SDL's audio thread calls fill to pull mixed frames out of it; one mutex guards both
 * sides.
 */
#include "engine/audio/SdlAudioBackend.h"

#include "engine/core/Log.h"

namespace hari {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
    // Owned from the start, so an early return runs the destructor, which undoes only the steps
    // that succeeded.
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log::warning("No audio device: {}; sounds are not heard", SDL_GetError());
            return nullptr;
        }
        backend->ownsSubsystem = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioBackend::fill;
    // The callback keeps this raw pointer, so the backend must stay at its address until the
    // device is closed.
    wanted.userdata = backend.get();
    SDL_AudioSpec got{};
    // Only the rate may differ from the request; fill relies on stereo floats.
    backend->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (backend->device == 0) {
        log::warning("No audio device: {}; sounds are not heard", SDL_GetError());
        return nullptr;
    }
    // The device starts paused, so the callback cannot run while the mixer is replaced.
    backend->mixer = AudioMixer(got.freq);
    SDL_PauseAudioDevice(backend->device, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Closed first, so no callback can still be using the mixer or the lock when they are
    // destroyed.
    if (device != 0)
        SDL_CloseAudioDevice(device);
    if (ownsSubsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::play(VoiceId voice, const PlayedSound& what, const Sound& sound) {
    std::lock_guard guard(lock);
    mixer.play(voice, what, sound);
}

void SdlAudioBackend::stop(VoiceId voice) {
    std::lock_guard guard(lock);
    mixer.stop(voice);
}

void SdlAudioBackend::setGains(VoiceId voice, float left, float right) {
    std::lock_guard guard(lock);
    mixer.setGains(voice, left, right);
}

std::size_t SdlAudioBackend::voiceCount() {
    std::lock_guard guard(lock);
    return mixer.voiceCount();
}

void SdlAudioBackend::fill(void* self, Uint8* stream, int bytes) {
    auto& backend = *static_cast<SdlAudioBackend*>(self);
    std::lock_guard guard(backend.lock);
    // A stereo float frame is 8 bytes, so 8192 bytes ask for 1024 frames.
    backend.mixer.mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}

} // namespace hari
