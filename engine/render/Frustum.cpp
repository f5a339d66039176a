/*
 * Culls by sphere against planes: points become a sphere, a model matrix carries it into the
 * world, and the planes taken from a view-projection matrix test it.
 */
#include "engine/render/Frustum.h"

#include <algorithm>
#include <cmath>

namespace hari {

BoundingSphere BoundingSphere::transformed(const glm::mat4& model) const {
    // An infinite radius times a zero scale would be NaN, so an unbounded sphere stays as it is.
    if (!std::isfinite(radius))
        return *this;
    // The longest axis decides: scales 1, 2 and 3 turn radius 2 into 6.
    const float stretch = std::max(
        {glm::length(math::Vec3(model[0])), glm::length(math::Vec3(model[1])), glm::length(math::Vec3(model[2]))});
    return {math::Vec3(model * glm::vec4(centre, 1.0f)), radius * stretch};
}

BoundingSphere enclosing(const std::vector<math::Vec3>& points) {
    if (points.empty())
        return {math::Vec3(0.0f), 0.0f};
    math::Vec3 low = points.front(), high = points.front();
    for (const math::Vec3& p : points) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const math::Vec3 centre = (low + high) * 0.5f;
    float radius = 0.0f;
    for (const math::Vec3& p : points)
        radius = std::max(radius, glm::distance(p, centre));
    return {centre, radius};
}

Frustum::Frustum(const glm::mat4& m) {
    // Clip space keeps -w <= x, y, z <= w; each bound is a plane of world space.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    // Unit normals make the plane sums in sees() true distances, comparable with a radius.
    for (glm::vec4& p : planes) {
        const float length = glm::length(math::Vec3(p));
        if (length > 0.0f)
            p /= length;
    }
}

bool Frustum::sees(const BoundingSphere& sphere) const {
    if (!std::isfinite(sphere.radius))
        return true;
    // With radius 2, a centre 1.5 outside a plane is kept and one 2.5 outside is dropped.
    for (const glm::vec4& p : planes)
        if (glm::dot(math::Vec3(p), sphere.centre) + p.w < -sphere.radius)
            return false;
    return true;
}

} // namespace hari
