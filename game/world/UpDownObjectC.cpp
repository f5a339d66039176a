/*
 * Moves an object to and fro in a free function that keeps its state in the caller's fields, so
 * several components can share it.
 */
#include "game/world/UpDownObjectC.h"

#include "engine/World.h"
#include "engine/core/GameObject.h"

namespace hari::world {

void driftBackAndForth(GameObject& self, float dt, float& moveX, float& moveY, float& moveZ, float& wait,
                       float duration) {
    self.setPosition(self.position() + self.rotation() * math::Vec3(moveX, moveY, moveZ) * dt);
    // With duration 1 and 0.25 s frames, wait reaches 1 on the fourth frame and the fifth moves,
    // then reverses.
    if (wait >= duration) {
        moveX = -moveX;
        moveY = -moveY;
        moveZ = -moveZ;
        wait = 0.0f;
    } else {
        wait += dt;
    }
}

void UpDownObjectC::onUpdate() {
    driftBackAndForth(gameObject(), world().time.deltaTime, moveX, moveY, moveZ, wait, duration);
}

} // namespace hari::world
