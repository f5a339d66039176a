#pragma once

#include "engine/assets/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace hari::world {

/// Plays a sound once where its object is as it starts, from no source: the sound plays to its
/// end even when the object is gone before it (a claw's swipe, a vanishing ghost's mist).
class OneShotSound final : public Component {
public:
    /// The sound (required).
    AssetName<AssetKind::Sound> clip;
    /// Its volume, 0 … 1.
    float volume = 1.0f;

    void onStart() override;

    static void describe(TypeBuilder<OneShotSound>& t) {
        t.field("clip", &OneShotSound::clip).field("volume", &OneShotSound::volume);
    }
};

} // namespace hari::world
