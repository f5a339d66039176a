#pragma once

#include "engine/core/Math.h"

namespace hari {

/// The shape of a collider in world units, with its object's scale applied. The physics world
/// rebuilds a collider whenever this changes.
struct ColliderShape {
    /// The primitive.
    enum class Kind { Box, Sphere, Capsule };

    /// Which primitive this is.
    Kind kind = Kind::Box;
    /// Box: full size. Sphere: radius in x. Capsule: radius in x, total height in y.
    math::Vec3 size{1.0f};
    /// Keeps the shape upright whatever its object's rotation (the character capsule).
    bool upright = false;

    bool operator==(const ColliderShape&) const = default;
};

} // namespace hari
