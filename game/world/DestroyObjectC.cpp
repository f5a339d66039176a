/*
 * Schedules the removal of the whole object, not just of this component, once at start.
 */
#include "game/world/DestroyObjectC.h"

#include "engine/World.h"

namespace hari::world {

void DestroyObjectC::onStart() { world().destroy(gameObject(), duration); }

} // namespace hari::world
