/*
 * Re-parents the object once at start, so a target set later has no effect.
 */
#include "game/combat/SetParent.h"

#include "engine/core/Log.h"

namespace hari::combat {

void SetParent::onStart() {
    if (!target) {
        log::error("SetParent on '{}': target is not set", gameObject().name);
        return;
    }
    gameObject().setParent(target.get(), true);
}

} // namespace hari::combat
