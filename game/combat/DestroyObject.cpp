/*
 * Schedules destruction once, at start, with the duration set by then.
 */
#include "game/combat/DestroyObject.h"

#include "engine/World.h"

namespace hari::combat {

void DestroyObject::onStart() { world().destroy(gameObject(), duration); }

} // namespace hari::combat
