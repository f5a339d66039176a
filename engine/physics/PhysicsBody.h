#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari {

struct ColliderProxy;

/// Makes the colliders of its object (and of its children) a moving side of the physics world.
/// A dynamic body is simulated from the first solid collider on its own object: it falls under
/// gravity, is pushed by contacts and writes its pose back to the object after every physics
/// step. A kinematic body follows its object's transform and only pushes others.
class PhysicsBody final : public Component {
public:
    /// Follows its object's transform instead of being simulated.
    bool isKinematic = false;
    /// Falls under the physics world's gravity.
    bool useGravity = true;
    /// Mass of a simulated body.
    float mass = 1.0f;
    /// Linear velocity, units per second; read before and written after every physics step.
    math::Vec3 velocity{0.0f};
    /// Keeps a dynamic body from turning under contacts.
    bool freezeRotation = false;

    /// The colliders below become moving ones.
    void onEnable() override;
    /// The colliders below become static again.
    void onDisable() override;

    /// The body's world position, its object's.
    math::Vec3 position() const;
    /// Moves the body at once, keeping its velocity.
    void setPosition(const math::Vec3& world);
    /// The body's world rotation, its object's.
    math::Quat rotation() const;
    /// Turns the body at once.
    void setRotation(const math::Quat& world);
    /// True while the physics world simulates this body: dynamic, with a solid collider.
    bool isSimulated() const { return simulated != nullptr; }

    static void describe(TypeBuilder<PhysicsBody>& t) {
        t.field("isKinematic", &PhysicsBody::isKinematic)
            .field("useGravity", &PhysicsBody::useGravity)
            .field("mass", &PhysicsBody::mass)
            .field("velocity", &PhysicsBody::velocity)
            .field("freezeRotation", &PhysicsBody::freezeRotation)
            .check("mass", [](const PhysicsBody& b) { return b.mass > 0.0f ? std::string() : "must be above 0"; });
    }

private:
    friend class BulletWorld;

    ColliderProxy* simulated = nullptr;
};

} // namespace hari
