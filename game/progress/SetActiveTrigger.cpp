/*
 * Switches one object on when a collider tagged as the player enters; other colliders are ignored.
 */
#include "game/progress/SetActiveTrigger.h"

#include "engine/physics/Collider.h"
#include "game/shared/Switch.h"

namespace hari::progress {

void SetActiveTrigger::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag == "Player")
        shared::setActiveRequired(*this, "muncul", muncul, true);
}

} // namespace hari::progress
