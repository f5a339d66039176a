/*
 * Hands moves to the physics world, derives the collision shape from the object's scale and checks
 * the limit fields.
 */
#include "engine/physics/CharacterCapsule.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace hari {

int CharacterCapsule::move(const math::Vec3& offset) { return services().physics.moveCapsule(*this, offset); }

ColliderShape CharacterCapsule::worldShape() const {
    // Mirrored scales count as positive. Radius 0.5 under scale (1, 2, 3) becomes 1.5.
    const math::Vec3 scale = glm::abs(gameObject().lossyScale());
    return {ColliderShape::Kind::Capsule, {radius * std::max(scale.x, scale.z), height * scale.y, 0.0f}, true};
}

// NaN fails both comparisons and is refused.
std::string CharacterCapsule::checkSlopeLimit(float degrees) {
    return degrees >= 0.0f && degrees <= 180.0f ? "" : "must be between 0 and 180 degrees";
}

std::string CharacterCapsule::checkStepOffset(float offset) { return offset >= 0.0f ? "" : "must not be negative"; }

} // namespace hari
