/*
 * Disables the trigger colliders of one object; its solid colliders stay enabled, so it still
 * blocks movement.
 */
#include "game/world/OneShotTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace hari::world {

void switchOffTriggers(GameObject& volume) {
    for (Collider* collider : volume.getComponents<Collider>())
        if (collider->isTrigger)
            collider->setEnabled(false);
}

} // namespace hari::world
