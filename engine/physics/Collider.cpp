/*
 * Ties the enabling and disabling of colliders to membership of the physics world, and turns their
 * local sizes into world-unit shapes from the absolute scale of their object, so mirrored objects
 * keep positive sizes.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace hari {

void Collider::onEnable() { services().physics.add(*this); }

void Collider::onDisable() { services().physics.remove(*this); }

math::Vec3 Collider::worldCenter() const { return gameObject().transformPoint(center); }

std::string Collider::positive(float value) { return value > 0.0f ? "" : "must be above 0"; }

std::string Collider::positive(const math::Vec3& size) {
    return size.x > 0.0f && size.y > 0.0f && size.z > 0.0f ? "" : "every component must be above 0";
}

ColliderShape BoxCollider::worldShape() const {
    return {ColliderShape::Kind::Box, glm::abs(size * gameObject().lossyScale())};
}

ColliderShape SphereCollider::worldShape() const {
    const math::Vec3 scale = glm::abs(gameObject().lossyScale());
    // Uneven scale cannot make an ellipsoid: radius 0.5 at scale (1, -3, 2) becomes 1.5.
    return {ColliderShape::Kind::Sphere, {radius * std::max({scale.x, scale.y, scale.z}), 0.0f, 0.0f}};
}

ColliderShape CapsuleCollider::worldShape() const {
    const math::Vec3 scale = glm::abs(gameObject().lossyScale());
    // With radius 0.5 and height 2, scale (1, 3, 2) gives radius 1 and height 6.
    return {ColliderShape::Kind::Capsule, {radius * std::max(scale.x, scale.z), height * scale.y, 0.0f}};
}

} // namespace hari
