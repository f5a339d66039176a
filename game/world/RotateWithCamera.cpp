#include "game/world/RotateWithCamera.h"

#include "engine/World.h"
#include "engine/core/Log.h"

namespace hari::world {

namespace {
/// Below this flat length the camera looks almost straight up or down and has no heading.
constexpr float minimumCameraHeading = 0.1f;
} // namespace

void RotateWithCamera::onUpdate() {
    if (!cameraTransform) {
        log::error("RotateWithCamera on '{}': cameraTransform is not set", gameObject().name);
        return;
    }
    math::Vec3 heading = cameraTransform->forward();
    heading.y = 0.0f;
    if (glm::length(heading) <= minimumCameraHeading)
        return;
    GameObject& self = gameObject();
    const float fraction = world().time.deltaTime * rotationSpeed;
    self.setRotation(math::slerp(self.rotation(), math::lookRotation(heading), fraction));
}

} // namespace hari::world
