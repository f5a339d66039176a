/*
 * Turns a component's fields into voices of the audio system and keeps their ids, one for the main
 * sound and a list for the one-shots. Position and volume are sent again after each update; pitch,
 * looping, distances and bus are read only when a sound starts, so changing them does not affect
 * one already playing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace hari {

void AudioSource::onEnable() {
    // play() still asks canPlay(), so the source must already count as active and enabled when
    // this runs.
    if (playOnCreate)
        play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onAfterUpdate() {
    follow(main, 1.0f);
    for (const OneShot& shot : oneShots)
        follow(shot.voice, shot.volumeScale);
}

void AudioSource::follow(VoiceId voice, float volumeScale) const {
    // The scale is applied to the current `volume` each time: a one-shot at 0.8 from a source at
    // 0.5 plays at 0.4, and at 0.8 once the source is at 1.
    if (voice != 0)
        services().audio.setVoice(voice, gameObject().position(), volume * volumeScale);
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
    for (const OneShot& shot : oneShots)
        audio.stop(shot.voice);
    oneShots.clear();
}

void AudioSource::playOneShot(const AssetName<AssetKind::Sound>& sound, float volumeScale) {
    if (!canPlay())
        return;
    AudioSystem& audio = services().audio;
    // Ended one-shots are forgotten only here and in stop(); without this the list would grow with
    // every shot.
    std::erase_if(oneShots, [&audio](const OneShot& shot) { return !audio.isPlaying(shot.voice); });
    // Id 0 means nothing was started, so there is nothing to follow or stop.
    if (VoiceId voice = start(sound.name, volumeScale, false))
        oneShots.push_back({voice, volumeScale});
}

// `main` keeps its id after the sound has ended, so only the audio system can tell whether it
// still plays.
bool AudioSource::isPlaying() const {
    const AudioSystem& audio = services().audio;
    return audio.isPlaying(main) || std::any_of(oneShots.begin(), oneShots.end(),
                                                [&audio](const OneShot& shot) { return audio.isPlaying(shot.voice); });
}

VoiceId AudioSource::start(const std::string& sound, float volumeScale, bool looping) {
    PlayedSound what;
    what.clip = sound;
    what.source = gameObject().id;
    what.position = gameObject().position();
    what.volume = volume * volumeScale;
    what.pitch = pitch;
    what.loop = looping;
    what.spatial = spatial;
    what.minDistance = minDistance;
    what.maxDistance = maxDistance;
    what.rolloff = rolloff;
    // `music` picks only the volume setting; a music source is still positioned unless `spatial`
    // is off.
    what.bus = music ? AudioBus::Music : AudioBus::Effects;
    return services().audio.play(std::move(what));
}

bool AudioSource::canPlay() const {
    if (isActiveAndEnabled())
        return true;
    log::warning("AudioSource of '{}' is disabled or inactive and cannot play", gameObject().name);
    return false;
}

} // namespace hari
