#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace hari {

void AudioSource::onEnable() {
    if (playOnCreate)
        play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onAfterUpdate() {
    if (main == 0 && oneShots.empty())
        return;
    const math::Vec3 position = gameObject().position();
    if (position == heardAt)
        return;
    heardAt = position;
    AudioSystem& audio = services().audio;
    audio.move(main, position);
    for (VoiceId voice : oneShots)
        audio.move(voice, position);
}

void AudioSource::play() {
    if (!canPlay())
        return;
    services().audio.stop(main);
    main = start(clip.name, 1.0f, loop);
}

void AudioSource::stop() {
    AudioSystem& audio = services().audio;
    audio.stop(main);
    main = 0;
    for (VoiceId voice : oneShots)
        audio.stop(voice);
    oneShots.clear();
}

void AudioSource::playOneShot(const AssetName<AssetKind::Sound>& sound, float volumeScale) {
    if (!canPlay())
        return;
    AudioSystem& audio = services().audio;
    std::erase_if(oneShots, [&audio](VoiceId voice) { return !audio.isPlaying(voice); });
    if (VoiceId voice = start(sound.name, volumeScale, false))
        oneShots.push_back(voice);
}

bool AudioSource::isPlaying() const {
    const AudioSystem& audio = services().audio;
    return audio.isPlaying(main) ||
           std::any_of(oneShots.begin(), oneShots.end(), [&audio](VoiceId voice) { return audio.isPlaying(voice); });
}

VoiceId AudioSource::start(const std::string& sound, float volumeScale, bool looping) {
    PlayedSound what;
    what.clip = sound;
    what.source = gameObject().id;
    what.position = heardAt = gameObject().position();
    what.volume = volume * volumeScale;
    what.pitch = pitch;
    what.loop = looping;
    return services().audio.play(std::move(what));
}

bool AudioSource::canPlay() const {
    if (isActiveAndEnabled())
        return true;
    log::warning("AudioSource of '{}' is disabled or inactive and cannot play", gameObject().name);
    return false;
}

} // namespace hari
