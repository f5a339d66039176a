/*
 * Adds a small turn each frame on the right of the local rotation, so it follows the object's
 * current axes.
 */
#include "game/combat/RotateObject.h"

#include "engine/World.h"
#include "engine/core/GameObject.h"

namespace hari::combat {

void RotateObject::onUpdate() {
    GameObject& self = gameObject();
    const math::Vec3 turn = math::Vec3(rotateX, rotateY, rotateZ) * world().time.deltaTime;
    self.localRotation = self.localRotation * math::fromEuler(turn);
}

} // namespace hari::combat
