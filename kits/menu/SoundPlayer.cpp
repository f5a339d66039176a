#include "kits/menu/SoundPlayer.h"

#include "engine/World.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace hari::kits {

SoundPlayer* SoundPlayer::instance(World& world) {
    for (SoundPlayer* player : world.findObjectsOfType<SoundPlayer>())
        if (!player->duplicate)
            return player;
    return nullptr;
}

void SoundPlayer::onCreate() {
    SoundPlayer* first = instance(world());
    if (first && first != this) {
        // Every menu scene brings a player; the one that came first goes on playing.
        duplicate = true;
        world().destroy(gameObject().root());
        return;
    }
    gameObject().root().dontDestroyOnLoad = true;
    for (NamedSound& sound : sounds) {
        GameObject& holder = world().createObject(sound.name, &gameObject());
        AudioSource& source = holder.addComponent<AudioSource>();
        source.clip = sound.clip;
        source.loop = sound.loop;
        // Menu sounds are heard the same wherever the camera is.
        source.spatial = false;
        sound.source = Ref<AudioSource>(&source);
    }
}

void SoundPlayer::Play(std::string name) {
    // A later menu scene's buttons name its own player, which is on its way out: the one that
    // lives on plays for it.
    if (duplicate) {
        if (SoundPlayer* first = instance(world()); first && first != this)
            first->Play(std::move(name));
        return;
    }
    auto sound = std::find_if(sounds.begin(), sounds.end(), [&](const NamedSound& s) { return s.name == name; });
    if (sound == sounds.end() || !sound->source) {
        log::error("SoundPlayer has no sound named '{}'", name);
        return;
    }
    Random& random = world().random;
    AudioSource& source = *sound->source;
    source.volume = sound->volume * (1.0f + random.range(-sound->volumeVariance / 2.0f, sound->volumeVariance / 2.0f));
    source.pitch = sound->pitch * (1.0f + random.range(-sound->pitchVariance / 2.0f, sound->pitchVariance / 2.0f));
    source.play();
}

} // namespace hari::kits
