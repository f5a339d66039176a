/*
 * Switches one object off when a collider tagged as the player enters; other colliders are
 * ignored.
 */
#include "game/progress/SetNotActive.h"

#include "engine/physics/Collider.h"
#include "game/shared/Switch.h"

namespace hari::progress {

void SetNotActive::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag == "Player")
        shared::setActiveRequired(*this, "hilang", hilang, false);
}

} // namespace hari::progress
