#pragma once

#include "engine/assets/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace hari::world {

/// A one-shot sound volume: the first entry of the object named "_FPSPlayer" switches its
/// trigger off and plays `m_Sound` at the volume's position.
class TriggerSound final : public Component {
public:
    /// Sound played on entry; optional, the volume fires silently without one.
    AssetName<AssetKind::Sound> m_Sound;

    /// Fires when the entering collider's object is named "_FPSPlayer".
    void onTriggerEnter(Collider& other) override;

    static void describe(TypeBuilder<TriggerSound>& t) { t.field("m_Sound", &TriggerSound::m_Sound); }
};

} // namespace hari::world
