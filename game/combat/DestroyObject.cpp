#include "game/combat/DestroyObject.h"

#include "engine/core/World.h"

namespace hari::combat {

void DestroyObject::onStart() { world().destroy(gameObject(), duration); }

} // namespace hari::combat
