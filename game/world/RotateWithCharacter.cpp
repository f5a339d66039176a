#include "game/world/RotateWithCharacter.h"

#include "engine/World.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace hari::world {

namespace {
/// Below this flat distance the target stands on the object and gives no heading.
constexpr float minimumCharacterHeading = 0.1f;

/// Normalised linear blend along the shorter way round, t clamped to 0..1.
math::Quat lerp(const math::Quat& a, math::Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (glm::dot(a, b) < 0.0f)
        b = -b;
    return glm::normalize(a * (1.0f - t) + b * t);
}
} // namespace

void RotateWithCharacter::Rotation() {
    if (!cameraTransform) {
        log::error("RotateWithCharacter on '{}': cameraTransform is not set", gameObject().name);
        return;
    }
    GameObject& self = gameObject();
    math::Vec3 heading = cameraTransform->position() - self.position();
    heading.y = 0.0f;
    if (glm::length(heading) <= minimumCharacterHeading)
        return;
    const float fraction = world().time.deltaTime * rotationSpeed;
    self.setRotation(lerp(self.rotation(), math::lookRotation(heading), fraction));
}

} // namespace hari::world
