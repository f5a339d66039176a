#include "game/world/UpDownObjectC.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace hari::world {

void UpDownObjectC::onUpdate() {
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

} // namespace hari::world
