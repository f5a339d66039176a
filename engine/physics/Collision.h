#pragma once

#include "engine/core/Math.h"

namespace hari {

class Collider;
class GameObject;

/// What onCollisionEnter receives: the collider that was touched and where. The pointers are
/// valid during the call only.
struct Collision {
    /// The other collider of the contact.
    Collider* collider = nullptr;
    /// The other collider's object.
    GameObject* gameObject = nullptr;
    /// A point of the contact in world space.
    math::Vec3 point{0.0f};
    /// Unit normal of the contact, pointing from the other collider toward the receiver.
    math::Vec3 normal{0.0f};
    /// Velocity of the other side relative to the receiver just before they met.
    math::Vec3 relativeVelocity{0.0f};
};

} // namespace hari
