/*
 * Fires a sound volume once; switchOffTriggers comes before the check of m_Sound, so a volume
 * without a sound is used up too.
 */
#include "game/world/TriggerSound.h"

#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "game/world/OneShotTrigger.h"

namespace hari::world {

void TriggerSound::onTriggerEnter(Collider& other) {
    if (other.gameObject().name != "_FPSPlayer")
        return;
    switchOffTriggers(gameObject());
    if (!m_Sound.empty())
        world().audio().playClipAtPoint(m_Sound, gameObject().position());
}

} // namespace hari::world
