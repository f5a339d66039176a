/*
 * Shows one floor object and then hides the other when a collider tagged "Player" enters the
 * trigger.
 */
#include "game/atmosphere/toggleFloorLights.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace hari::atmosphere {

void toggleFloorLights::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Player")
        return;
    if (!floorToActivate) {
        log::error("toggleFloorLights on '{}': floorToActivate is not set", gameObject().name);
        return;
    }
    floorToActivate->setActive(true);
    // Checked only after the first floor is shown, so a missing floorToDeactivate does not stop
    // the other from appearing.
    if (!floorToDeactivate) {
        log::error("toggleFloorLights on '{}': floorToDeactivate is not set", gameObject().name);
        return;
    }
    floorToDeactivate->setActive(false);
}

} // namespace hari::atmosphere
