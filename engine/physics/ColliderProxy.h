#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/ColliderShape.h"

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace hari {

class CharacterCapsule;
class Collider;
class GameObject;
class PhysicsBody;

/// A solid contact a character capsule made during its last move; it lasts until the next move.
struct CapsuleTouch {
    /// The collider touched.
    Ref<Collider> other;
    /// Its registration then; a collider that left and came back is a new meeting.
    std::uint64_t serial = 0;
    /// The contact point in world space.
    math::Vec3 point{0.0f};
    /// Points toward the capsule.
    math::Vec3 normal{0.0f};
};

/// The physics world's record of one registered collider and the Bullet object standing for it.
/// Raw pointers are valid while the collider is registered: leaving the world removes the proxy.
struct ColliderProxy {
    /// Static colliders never move by themselves and never meet each other; moving ones follow
    /// their transform (kinematic bodies, capsules and whatever rides on them); a dynamic one is
    /// the shape of a simulated body.
    enum class Kind { Static, Moving, Dynamic };

    /// The collider and its object.
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    /// The object whose body or capsule carries this collider, else its own; colliders of one
    /// owner never meet.
    GameObject* owner = nullptr;
    /// The body this collider moves with, if any.
    Ref<PhysicsBody> body;
    /// Set when the collider is a character capsule.
    CharacterCapsule* capsule = nullptr;
    Kind kind = Kind::Static;
    /// The collider's isTrigger when the proxy was built.
    bool trigger = false;
    /// The body's isKinematic when the proxy was built; a change rebuilds it.
    bool kinematicBody = false;
    /// Identity of this registration in contact pairs; never reused.
    std::uint64_t serial = 0;
    /// Position in the physics world's list, for removal.
    std::size_t index = 0;
    /// The shape the Bullet object was built with.
    ColliderShape shape;
    std::unique_ptr<btCollisionShape> bulletShape;
    /// A btRigidBody for a dynamic proxy, a plain collision object otherwise.
    std::unique_ptr<btCollisionObject> bulletObject;
    /// Last pose given to Bullet, or taken from it for a dynamic body.
    btTransform pose = btTransform::getIdentity();
    /// Mass a dynamic proxy was given.
    float mass = 0.0f;
    /// Velocity just before the step, for collision reports.
    math::Vec3 velocity{0.0f};
    /// A capsule's solid contacts of its last move.
    std::vector<CapsuleTouch> touches;

    /// True for every kind but static.
    bool moving() const { return kind != Kind::Static; }
};

} // namespace hari
