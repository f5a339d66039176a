#pragma once

#include "engine/assets/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace hari::kits {

/// Names a scene's music and ambience. When the scene starts, the game's music manager (made
/// here when no scene has made one yet) cross-fades from what played before into these; the
/// same piece in the next scene plays on without a break. A scene without one (the loading
/// scene) keeps what plays.
class SceneMusic final : public Component {
public:
    /// The scene's piece, looping; none fades the music out.
    AssetName<AssetKind::Sound> music;
    float musicVolume = 0.6f;
    /// Loops under the music (birds, traffic, a crowd); none fades the ambience out.
    std::vector<AssetName<AssetKind::Sound>> ambience;
    float ambienceVolume = 0.5f;
    /// The cue that takes over while an enemy fights; none keeps the scene's music.
    AssetName<AssetKind::Sound> fightMusic;
    float fightVolume = 0.7f;

    void onStart() override;

    static void describe(TypeBuilder<SceneMusic>& t) {
        t.field("music", &SceneMusic::music)
            .field("musicVolume", &SceneMusic::musicVolume)
            .field("ambience", &SceneMusic::ambience)
            .field("ambienceVolume", &SceneMusic::ambienceVolume)
            .field("fightMusic", &SceneMusic::fightMusic)
            .field("fightVolume", &SceneMusic::fightVolume);
    }
};

} // namespace hari::kits
