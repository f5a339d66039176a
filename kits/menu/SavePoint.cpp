/*
 * Turns the player's first walk into the trigger into one call of QuickSave::SaveAt.
 */
#include "kits/menu/SavePoint.h"

#include "engine/World.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "kits/menu/QuickSave.h"

namespace hari::kits {

void SavePoint::onTriggerEnter(Collider& other) {
    if (used || other.gameObject().tag != "Player")
        return;
    const auto savers = world().findObjectsOfType<QuickSave>();
    if (savers.empty()) {
        log::error("SavePoint on '{}': the scene has no QuickSave to save with", gameObject().name);
        return;
    }
    // Set only once a QuickSave is found; an entry that found none can be tried again.
    used = true;
    savers.front()->SaveAt(triggerId);
}

} // namespace hari::kits
