/*
 * Turns its object a little each frame, scaled by frame time so that the speed doesn't depend on
 * the frame rate.
 */
#include "game/flow/RotationAnimation.h"

#include "engine/World.h"

namespace hari::flow {

void RotationAnimation::onStart() {
    if (direction == 0)
        direction = 1;
}

void RotationAnimation::onUpdate() {
    // With rotationSpeed 90, direction -1 and a frame of 0.02 s this gives -1.8 degrees.
    rotation = world().time.deltaTime * static_cast<float>(rotationSpeed) * static_cast<float>(direction);
    GameObject& self = gameObject();
    self.localRotation = self.localRotation * math::angleAxis(rotation, {0.0f, 0.0f, 1.0f});
}

} // namespace hari::flow
