#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace hari::flow {

/// Plays a sound each time its object is shown.
class SoundOnEnable final : public Component {
public:
    /// The sound; the one on the object named "OnEnableSound" when unset.
    Ref<AudioSource> onEnableSound;
    /// False: an object shown from the start is silent until it is shown again, so the sound
    /// marks a return (to human form, say) and not the scene's first frame.
    bool playAtStart = true;

    void onEnable() override;
    void onStart() override;

    static void describe(TypeBuilder<SoundOnEnable>& t) {
        t.field("onEnableSound", &SoundOnEnable::onEnableSound).field("playAtStart", &SoundOnEnable::playAtStart);
    }

private:
    bool begun = false;
};

} // namespace hari::flow
