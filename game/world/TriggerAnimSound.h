#pragma once

#include "engine/assets/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace hari::world {

/// A one-shot volume with an animation and a sound: the player's first entry switches its
/// trigger off, plays the default clip of the ClipAnimation on its object and plays `m_Sound`
/// at the volume's position.
class TriggerAnimSound final : public Component {
public:
    /// Sound played on entry; the scene must set it.
    AssetName<AssetKind::Sound> m_Sound;

    /// Fires when the entering collider's object is tagged "Player".
    void onTriggerEnter(Collider& other) override;

    static void describe(TypeBuilder<TriggerAnimSound>& t) { t.field("m_Sound", &TriggerAnimSound::m_Sound); }
};

} // namespace hari::world
