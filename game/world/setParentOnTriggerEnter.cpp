/*
 * Moves parentObject under parentTo when a collider tagged "Player" enters, then optionally
 * removes the volume.
 */
#include "game/world/setParentOnTriggerEnter.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace hari::world {

void setParentOnTriggerEnter::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Player")
        return;
    if (!parentObject) {
        log::error("setParentOnTriggerEnter on '{}': parentObject is not set", gameObject().name);
        // Leaves before selfDestroy, so a volume without a parentObject stays in the scene.
        return;
    }
    parentObject->setParent(parentTo.get(), true);
    if (selfDestroy)
        world().destroy(gameObject());
}

} // namespace hari::world
