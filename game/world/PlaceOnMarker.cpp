/*
 * Copies a marker's position and rotation onto an object once; the object does not follow the
 * marker afterwards.
 */
#include "game/world/PlaceOnMarker.h"

#include "engine/core/Log.h"

namespace hari::world {

void placeOnMarker(const Ref<GameObject>& objectToMove, const Ref<GameObject>& designatedPosition) {
    // Both are checked before anything is written, so the object is never half placed.
    if (!objectToMove || !designatedPosition) {
        log::warning("ObjectToMove or DesignatedPosition is not assigned.");
        return;
    }
    objectToMove->setPosition(designatedPosition->position());
    objectToMove->setRotation(designatedPosition->rotation());
}

} // namespace hari::world
