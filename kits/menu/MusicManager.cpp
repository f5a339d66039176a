/*
 * Plays looping music and ambience as layers, each with its own AudioSource on a child object, and
 * cross-fades by moving volumes towards targets. playScene marks which layers the new scene keeps,
 * and onUpdate moves the volumes and removes layers that have faded out. holdFight and holdDuck
 * set short deadlines that targetOf reads through fighting and ducked. The manager outlives scene
 * changes, and a second one marks itself as a duplicate and goes.
 */
#include "kits/menu/MusicManager.h"

#include "engine/World.h"
#include "engine/core/GameObject.h"
#include "kits/menu/SceneMusic.h"

#include <algorithm>

namespace hari::kits {

namespace {

// Whoever holds the fight or the dip does so every frame; this much real time without a call
// lets go, so a frame's hitch does not drop the fight cue.
constexpr double holdSeconds = 0.3;

} // namespace

MusicManager* MusicManager::instance(World& world) {
    for (MusicManager* manager : world.findObjectsOfType<MusicManager>())
        if (!manager->duplicate)
            return manager;
    return nullptr;
}

MusicManager& MusicManager::of(World& world) {
    if (MusicManager* manager = instance(world))
        return *manager;
    return world.createObject("Music").addComponent<MusicManager>();
}

void MusicManager::onCreate() {
    MusicManager* first = instance(world());
    // The search may return this very component, which is then the one to keep.
    if (first && first != this) {
        // The music that plays goes on; a second manager would start it over.
        duplicate = true;
        world().destroy(*this);
        return;
    }
    // Set on the root, because this object may sit below another one.
    gameObject().root().dontDestroyOnLoad = true;
}

void MusicManager::playScene(const SceneMusic& scene) {
    // Music and ambience are first all marked as leaving; keep then clears the mark on clips the
    // new scene names again, so a shared clip plays on without restarting.
    for (Layer& layer : layers)
        layer.leaving = layer.role != Role::Fight;
    keep(Role::Music, scene.music.name, scene.musicVolume);
    for (const AssetName<AssetKind::Sound>& bed : scene.ambience)
        keep(Role::Ambience, bed.name, scene.ambienceVolume);
    fightClip = scene.fightMusic.name;
    fightVolume = scene.fightVolume;
    // A fight cue with a different clip fades out. Its successor is not started here but in
    // onUpdate, once a fight is held.
    if (Layer* fight = fightLayer(); fight && fight->clip != fightClip)
        fight->leaving = true;
}

void MusicManager::keep(Role role, const std::string& clip, float volume) {
    if (clip.empty())
        return;
    // Role and clip must both match, so one clip used as music and as ambience gets two layers. A
    // layer still fading out is picked up at its current volume.
    auto same =
        std::find_if(layers.begin(), layers.end(), [&](const Layer& l) { return l.role == role && l.clip == clip; });
    if (same != layers.end()) {
        same->leaving = false;
        same->volume = volume;
        return;
    }
    GameObject& holder = world().createObject(clip, &gameObject());
    AudioSource& source = holder.addComponent<AudioSource>();
    source.clip.name = clip;
    source.loop = true;
    source.spatial = false;
    source.music = role != Role::Ambience;
    // Starts silent; onUpdate raises it to its target.
    source.volume = 0.0f;
    source.play();
    // Adding may move the layers in memory, so a pointer from fightLayer must not be used after
    // keep.
    layers.push_back({role, clip, Ref<AudioSource>(&source), volume});
}

// A call at 10.0 s holds the fight until 10.3 s; one at 10.1 s extends that to 10.4 s.
void MusicManager::holdFight() { fightUntil = world().time.unscaledTime + holdSeconds; }

void MusicManager::holdDuck() { duckUntil = world().time.unscaledTime + holdSeconds; }

bool MusicManager::fighting() const { return world().time.unscaledTime < fightUntil; }

bool MusicManager::ducked() const { return world().time.unscaledTime < duckUntil; }

MusicManager::Layer* MusicManager::fightLayer() {
    auto it =
        std::find_if(layers.begin(), layers.end(), [](const Layer& l) { return l.role == Role::Fight && !l.leaving; });
    return it == layers.end() ? nullptr : &*it;
}

float MusicManager::targetOf(const Layer& layer) const {
    if (layer.leaving)
        return 0.0f;
    const float dip = ducked() ? duckedShare : 1.0f;
    // Without a fight clip the scene's music plays on through a fight instead of giving way to
    // silence.
    const bool fightCue = fighting() && !fightClip.empty();
    switch (layer.role) {
    case Role::Music: return fightCue ? 0.0f : layer.volume * dip;
    case Role::Fight: return fightCue ? layer.volume * dip : 0.0f;
    case Role::Ambience: return layer.volume;
    }
    return 0.0f;
}

void MusicManager::onUpdate() {
    if (fighting() && !fightClip.empty() && !fightLayer())
        keep(Role::Fight, fightClip, fightVolume);
    // Unscaled time keeps fades running while the game is paused. With fadeSeconds at 2, a frame
    // of 0.02 s moves a volume by 0.01; the lower limit prevents a division by zero.
    const float step = world().time.unscaledDeltaTime / std::max(fadeSeconds, 1e-3f);
    for (Layer& layer : layers) {
        if (!layer.source)
            continue;
        const float target = targetOf(layer);
        float& volume = layer.source->volume;
        // The clamp lands exactly on the target, which the comparison with 0 below relies on.
        volume = volume < target ? std::min(target, volume + step) : std::max(target, volume - step);
    }
    // A silent loop that is let go, or a fight cue whose fight is over, stops and goes.
    std::erase_if(layers, [this](Layer& layer) {
        // Music silenced by a fight is neither leaving nor a fight layer, so it stays, silent, and
        // can fade back in afterwards.
        const bool done = !layer.source || (layer.source->volume == 0.0f && targetOf(layer) == 0.0f &&
                                            (layer.leaving || layer.role == Role::Fight));
        if (done)
            release(layer);
        return done;
    });
}

void MusicManager::release(Layer& layer) {
    if (!layer.source)
        return;
    layer.source->stop();
    // Destroys the child object that keep created for this layer, not just its source.
    world().destroy(layer.source->gameObject());
}

} // namespace hari::kits
