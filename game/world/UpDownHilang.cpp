#include "game/world/UpDownHilang.h"

#include "engine/World.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/world/UpDownObjectC.h"

namespace hari::world {

void UpDownHilang::onUpdate() {
    driftBackAndForth(gameObject(), world().time.deltaTime, moveX, moveY, moveZ, wait, duration);
}

void UpDownHilang::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Player")
        return;
    // Zero speeds stay zero when a leg ends, so the drift never resumes.
    moveX = moveY = moveZ = 0.0f;
    wait = 0.0f;
}

} // namespace hari::world
