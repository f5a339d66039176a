/*
 * Builds tangents in two passes: the first sums each triangle's U and V directions onto its
 * corners, the second turns each vertex's sum into a unit tangent with a handedness sign as fourth
 * component.
 */
#include "engine/render/ModelTangents.h"

#include <cmath>

namespace hari {

namespace {

// Any direction square to `n`, for a vertex whose triangles give its map no direction.
math::Vec3 across(const math::Vec3& n) {
    // An axis nearly parallel to n would give a cross product close to zero, so Y takes over from
    // X once n leans that far.
    const math::Vec3 other = std::abs(n.x) < 0.9f ? math::Vec3(1.0f, 0.0f, 0.0f) : math::Vec3(0.0f, 1.0f, 0.0f);
    return glm::normalize(glm::cross(other, n));
}

} // namespace

void generateTangents(ModelPrimitive& primitive) {
    std::vector<ModelVertex>& vertices = primitive.vertices;
    std::vector<math::Vec3> alongU(vertices.size(), math::Vec3(0.0f));
    std::vector<math::Vec3> alongV(vertices.size(), math::Vec3(0.0f));
    const std::vector<std::uint32_t>& corners = primitive.indices;
    for (std::size_t t = 0; t + 2 < corners.size(); t += 3) {
        const ModelVertex& a = vertices[corners[t]];
        const ModelVertex& b = vertices[corners[t + 1]];
        const ModelVertex& c = vertices[corners[t + 2]];
        const math::Vec3 e1 = b.position - a.position, e2 = c.position - a.position;
        const math::Vec2 d1 = b.uv - a.uv, d2 = c.uv - a.uv;
        const float turn = d1.x * d2.y - d2.x * d1.y;
        if (turn == 0.0f)
            continue;
        // Unscaled by the triangle's size in the map, so bigger triangles count for more.
        const float side = turn > 0.0f ? 1.0f : -1.0f;
        // side keeps u pointing where U grows on mirrored triangles too: with d1 = (-1, 0) and d2
        // = (0, 1), turn is -1 and u becomes -e1.
        const math::Vec3 u = (e1 * d2.y - e2 * d1.y) * side;
        const math::Vec3 v = (e2 * d1.x - e1 * d2.x) * side;
        for (std::size_t k = 0; k < 3; ++k) {
            alongU[corners[t + k]] += u;
            alongV[corners[t + k]] += v;
        }
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const math::Vec3 n = glm::normalize(vertices[i].normal);
        math::Vec3 u = alongU[i] - n * glm::dot(n, alongU[i]);
        u = glm::dot(u, u) > 1e-12f ? glm::normalize(u) : across(n);
        // w is chosen so that cross(n, u) * w points towards falling V.
        const float w = glm::dot(glm::cross(n, u), -alongV[i]) < 0.0f ? -1.0f : 1.0f;
        vertices[i].tangent = math::Vec4(u, w);
    }
}

} // namespace hari
