/*
 * Moves the object each frame. relativeDirection is not normalised, so its length scales the
 * speed.
 */
#include "game/combat/MoveObject.h"

#include "engine/World.h"
#include "engine/core/GameObject.h"

namespace hari::combat {

void MoveObject::onUpdate() {
    GameObject& self = gameObject();
    self.setPosition(self.position() + self.rotation() * relativeDirection * speed * world().time.deltaTime);
}

} // namespace hari::combat
