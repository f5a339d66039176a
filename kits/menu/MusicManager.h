#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <string>
#include <vector>

namespace hari::kits {

class SceneMusic;

/// The game's music, one persistent instance: the scene's piece and ambience, cross-faded from
/// one scene's into the next's across loads; the fight cue, which takes over while an enemy
/// fights and hands back; and a dip of the music while a dialogue line shows. Each loop plays
/// on an audio source of its own under this object, which survives loads, so nothing stops
/// between scenes. Fades run in real time: a paused game still fades.
class MusicManager final : public Component {
public:
    /// Seconds for a piece to fade all the way in or out.
    float fadeSeconds = 1.5f;
    /// Share of its volume the music keeps while a dialogue line shows.
    float duckedShare = 0.35f;

    /// The game's manager, or null before any scene named its music.
    static MusicManager* instance(World& world);
    /// The game's manager, made on a new object that survives loads when there is none.
    static MusicManager& of(World& world);

    void onCreate() override;
    /// Glides every loop towards its volume for now and lets go of the silent ones.
    void onUpdate() override;

    /// Cross-fades into `scene`'s music and ambience.
    void playScene(const SceneMusic& scene);
    /// Keeps the fight cue playing for this frame and a moment after (an enemy calls it each
    /// frame it chases or strikes).
    void holdFight();
    /// Keeps the music dipped for this frame and a moment after (a dialogue line calls it each
    /// frame it shows).
    void holdDuck();
    /// True while the fight cue has the floor.
    bool fighting() const;
    /// True while the music is dipped under a dialogue line.
    bool ducked() const;

    static void describe(TypeBuilder<MusicManager>& t) {
        t.field("fadeSeconds", &MusicManager::fadeSeconds)
            .field("duckedShare", &MusicManager::duckedShare)
            .view("fighting", [](const MusicManager& m) { return m.fighting(); })
            .view("ducked", [](const MusicManager& m) { return m.ducked(); });
    }

private:
    enum class Role { Music, Ambience, Fight };
    struct Layer {
        Role role;
        std::string clip;
        Ref<AudioSource> source;
        /// The volume the scene asks for; the layer's target is this, or 0 once let go.
        float volume = 0.0f;
        bool leaving = false;
    };

    void keep(Role role, const std::string& clip, float volume);
    float targetOf(const Layer& layer) const;
    Layer* fightLayer();
    void release(Layer& layer);

    std::vector<Layer> layers;
    std::string fightClip;
    float fightVolume = 0.0f;
    double fightUntil = -1.0;
    double duckUntil = -1.0;
    bool duplicate = false;
};

} // namespace hari::kits
