/*
 * Fires a volume once for a collider tagged "Player", in a fixed order: disarm, animation, sound.
 */
#include "game/world/TriggerAnimSound.h"

#include "engine/World.h"
#include "engine/animation/ClipAnimation.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/world/OneShotTrigger.h"

namespace hari::world {

void TriggerAnimSound::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Player")
        return;
    // Disarmed first, so that a scene fault below still leaves the volume fired once.
    switchOffTriggers(gameObject());
    auto* animation = gameObject().getComponent<ClipAnimation>();
    // Without a ClipAnimation the entry ends here, so the sound is not played either.
    if (!animation) {
        log::error("TriggerAnimSound on '{}': its object has no ClipAnimation", gameObject().name);
        return;
    }
    animation->play();
    // Checked after play(), so a missing sound is reported but does not hold back the animation.
    if (m_Sound.empty()) {
        log::error("TriggerAnimSound: Sound not specified for - {}", gameObject().name);
        return;
    }
    world().audio().playClipAtPoint(m_Sound, gameObject().position());
}

} // namespace hari::world
