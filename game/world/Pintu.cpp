/*
 * An interaction flips the open flag, then plays the clip and the optional sound that belong to
 * the new state.
 */
#include "game/world/Pintu.h"

#include "engine/World.h"
#include "engine/core/Log.h"

namespace hari::world {

void Pintu::Interact() {
    if (!m_doorAnimation) {
        log::error("Pintu on '{}': m_doorAnimation is not set; the door cannot move", gameObject().name);
        return;
    }
    // Ignoring calls in mid-clip keeps `m_isOpen` in step with the clip last played.
    if (m_doorAnimation->isPlaying())
        return;
    m_isOpen = !m_isOpen;
    m_doorAnimation->play(m_isOpen ? m_openDoorAnimationName : m_closeDoorAnimationName);
    const AssetName<AssetKind::Sound>& sound = m_isOpen ? openSound : closeSound;
    if (!sound.empty())
        world().audio().playClipAtPoint(sound, gameObject().position());
}

} // namespace hari::world
