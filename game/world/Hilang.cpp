#include "game/world/Hilang.h"

#include "engine/physics/Collider.h"
#include "game/world/RequiredObject.h"

namespace hari::world {

void Hilang::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag == "Player")
        switchObjects(*this, {{"NPC", NPC, true}});
}

} // namespace hari::world
