#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <string>

namespace hari {

class Collider;

/// The first collider a ray or line cast met. The pointers are valid until the end of the frame.
struct RaycastHit {
    /// The collider hit.
    Collider* collider = nullptr;
    /// The object of the collider hit.
    GameObject* gameObject = nullptr;
    /// Where the ray met the collider's surface, in world space.
    math::Vec3 point{0.0f};
    /// Unit surface normal at `point`.
    math::Vec3 normal{0.0f};
    /// Distance from the ray's origin to `point`.
    float distance = 0.0f;

    /// Tag of the object hit.
    const std::string& tag() const { return gameObject->tag; }
};

} // namespace hari
