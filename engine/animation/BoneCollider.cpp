#include "engine/animation/BoneCollider.h"

#include "engine/core/GameObject.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace hari {

math::Vec3 BoneCollider::pushOut(const math::Vec3& point, float margin) const {
    const GameObject& self = gameObject();
    const math::Vec3 middle = self.transformPoint(center);
    const math::Vec3 axis = self.up() * (length * 0.5f);
    // The nearest point of the capsule's middle segment (the centre itself for a sphere).
    const float along =
        length > 0.0f ? std::clamp(glm::dot(point - middle, axis) / glm::dot(axis, axis), -1.0f, 1.0f) : 0.0f;
    const math::Vec3 nearest = middle + axis * along;
    const math::Vec3 away = point - nearest;
    const float reach = radius + margin;
    const float distance = glm::length(away);
    if (distance >= reach)
        return point;
    // A point right on the middle has no way out of its own; up is as good as any.
    const math::Vec3 out = distance > 1e-6f ? away / distance : math::Vec3(0.0f, 1.0f, 0.0f);
    return nearest + out * reach;
}

} // namespace hari
