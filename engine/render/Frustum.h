#pragma once

#include "engine/core/Math.h"

#include <glm/mat4x4.hpp>

#include <array>
#include <limits>
#include <vector>

namespace hari {

/// A sphere that holds all of something; the unbounded default holds everything.
struct BoundingSphere {
    math::Vec3 centre{0.0f};
    float radius = std::numeric_limits<float>::infinity();

    /// The sphere around this one once `model` has moved, turned and scaled it.
    BoundingSphere transformed(const glm::mat4& model) const;
};

/// The sphere around the box that holds `points`; a sphere of radius 0 at the origin for none.
BoundingSphere enclosing(const std::vector<math::Vec3>& points);

/// The space a camera or a light sees: its clip volume in world space, as six planes.
class Frustum {
public:
    /// The volume that `viewProjection` (world to clip space, depth -1 … 1) maps inside clip space.
    explicit Frustum(const glm::mat4& viewProjection);

    /// False only when the sphere lies wholly outside one of the planes, so it cannot show.
    bool sees(const BoundingSphere& sphere) const;

private:
    /// Each plane's unit normal, pointing inwards, and its offset.
    std::array<glm::vec4, 6> planes{};
};

} // namespace hari
