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

    void onEnable() override;

    static void describe(TypeBuilder<SoundOnEnable>& t) { t.field("onEnableSound", &SoundOnEnable::onEnableSound); }
};

} // namespace hari::flow
