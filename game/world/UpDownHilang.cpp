#include "game/world/UpDownHilang.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace hari::world {

void UpDownHilang::onUpdate() {
    GameObject& self = gameObject();
    const float dt = world().time.deltaTime;
    self.setPosition(self.position() + self.rotation() * math::Vec3(moveX, moveY, moveZ) * dt);
    if (wait >= duration) {
        moveX = -moveX;
        moveY = -moveY;
        moveZ = -moveZ;
        wait = 0.0f;
    } else {
        wait += dt;
    }
}

void UpDownHilang::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Player")
        return;
    // Zero speeds stay zero when a leg ends, so the drift never resumes.
    moveX = moveY = moveZ = 0.0f;
    wait = 0.0f;
}

} // namespace hari::world
