#pragma once

#include "engine/core/Math.h"

namespace hari {

class CharacterCapsule;
class Collider;
class GameObject;

/// One contact of a character capsule's move. The pointers are valid during the call only.
struct CapsuleHit {
    /// The capsule that moved.
    CharacterCapsule* capsule = nullptr;
    /// The collider it ran into.
    Collider* collider = nullptr;
    /// That collider's object.
    GameObject* gameObject = nullptr;
    /// The contact point in world space.
    math::Vec3 point{0.0f};
    /// Unit surface normal at the contact, pointing toward the capsule.
    math::Vec3 normal{0.0f};
    /// Unit direction of the part of the move that made the contact.
    math::Vec3 moveDirection{0.0f};
};

} // namespace hari
