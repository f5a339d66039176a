/*
 * Switches a list of objects when the player enters, then can schedule the removal of its own
 * object.
 */
#include "game/progress/setActiveOnTriggerEnter.h"

#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "game/shared/Switch.h"

#include <fmt/format.h>

namespace hari::progress {

void setActiveOnTriggerEnter::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Player")
        return;
    // The index goes into the name, so "objectsToSet[2]" means the third element.
    for (std::size_t i = 0; i < objectsToSet.size(); ++i)
        shared::setActiveRequired(*this, fmt::format("objectsToSet[{}]", i), objectsToSet[i], active);
    if (selfDestroy)
        world().destroy(gameObject(), duration);
}

} // namespace hari::progress
