#pragma once

#include "engine/animation/ClipAnimation.h"
#include "engine/assets/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::world {

/// A door that an interaction opens and closes, alternating between two clips.
class Pintu final : public Component {
public:
    /// Plays the door's clips by name.
    Ref<ClipAnimation> m_doorAnimation;
    std::string m_openDoorAnimationName;
    std::string m_closeDoorAnimationName;
    bool m_isOpen = false;
    AssetName<AssetKind::Sound> openSound;
    AssetName<AssetKind::Sound> closeSound;
    /// Kept for the scenes that set it; never played.
    AssetName<AssetKind::Sound> unlockSound;

    /// Opens a closed door and closes an open one, unless a clip is still playing.
    void Interact();

    static void describe(TypeBuilder<Pintu>& t) {
        t.field("m_doorAnimation", &Pintu::m_doorAnimation)
            .field("m_openDoorAnimationName", &Pintu::m_openDoorAnimationName)
            .field("m_closeDoorAnimationName", &Pintu::m_closeDoorAnimationName)
            .field("m_isOpen", &Pintu::m_isOpen)
            .field("openSound", &Pintu::openSound)
            .field("closeSound", &Pintu::closeSound)
            .field("unlockSound", &Pintu::unlockSound)
            .operation("Interact", &Pintu::Interact);
    }
};

} // namespace hari::world
