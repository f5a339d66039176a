/*
 * Turns an object on whenever a collider tagged "Player" enters; other colliders are ignored.
 */
#include "game/world/Hilang.h"

#include "engine/physics/Collider.h"
#include "game/shared/Switch.h"

namespace hari::world {

void Hilang::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag == "Player")
        shared::setActiveRequired(*this, "NPC", NPC, true);
}

} // namespace hari::world
