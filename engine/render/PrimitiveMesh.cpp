/*
 * Generates the vertices and triangle indices of the built-in shapes in plain arrays. Flat shapes
 * are assembled from single square faces, round ones from rings of vertices joined row by row.
 * Corners are shared across a smooth surface but repeated where normals differ, as at box edges
 * and cylinder rims. Every builder winds its triangles the same way, counter-clockwise seen from
 * outside.
 */
#include "engine/render/PrimitiveMesh.h"

#include <cmath>
#include <numbers>

namespace hari {

namespace {

// Each ring stores one vertex more than this, 21, the last repeating the first one's place to
// close the circle.
constexpr int segments = 20;
// Has to stay even, so that ring 6 of 12 falls exactly on the equator where the capsule is split.
constexpr int rings = 12;

// Corners must go round the outline in order, since the square is cut along a to c.
void quad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// Triangles wind so that (b - a) × (c - a) points out of the surface, with u × v = normal.
void addFace(MeshData& mesh, const math::Vec3& normal, const math::Vec3& u, const math::Vec3& v) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const math::Vec3 centre = normal * 0.5f;
    for (const auto& [su, sv] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
        mesh.vertices.push_back({centre + u * (0.5f * su) + v * (0.5f * sv), normal});
    quad(mesh, base, base + 1, base + 2, base + 3);
}

MeshData box() {
    MeshData mesh;
    const math::Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    addFace(mesh, x, y, z);
    // For the negative sides the two axes swap places, because z × y gives -x where y × z gives x.
    addFace(mesh, -x, z, y);
    addFace(mesh, y, z, x);
    addFace(mesh, -y, x, z);
    addFace(mesh, z, x, y);
    addFace(mesh, -z, y, x);
    return mesh;
}

MeshData plane() {
    MeshData mesh;
    addFace(mesh, {0, 1, 0}, {0, 0, 1}, {1, 0, 0});
    // addFace sets a face half a unit out along its normal; the plane belongs at the origin.
    for (MeshVertex& v : mesh.vertices)
        v.position.y = 0.0f;
    return mesh;
}

/// Rings of latitude from the top pole down; a capsule's hemispheres are pulled apart by
/// `stretch` above and below the equator.
MeshData roundBody(float radius, float stretch) {
    MeshData mesh;
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / rings;
        // With a radius and stretch of 0.5 the poles end up at y = 1 and y = -1. A sphere has no
        // stretch, so the shift is zero.
        const float shift = ring <= rings / 2 ? stretch : -stretch;
        for (int s = 0; s <= segments; ++s) {
            const float azimuth = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / segments;
            const math::Vec3 n{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                               std::sin(polar) * std::sin(azimuth)};
            mesh.vertices.push_back({n * radius + math::Vec3(0, shift, 0), n});
        }
        // The equator is doubled so the capsule's straight middle has rings on both ends.
        if (stretch > 0.0f && ring == rings / 2)
            for (int s = 0; s <= segments; ++s) {
                // The list grows with each push, so the same offset of 21 back steps along the
                // equator ring just written. The copy keeps its horizontal normal, which shades
                // the straight side as a cylinder.
                MeshVertex v = mesh.vertices[mesh.vertices.size() - segments - 1];
                v.position.y = -stretch;
                mesh.vertices.push_back(v);
            }
    }
    // A sphere has 13 rings and so 12 rows; the capsule's doubled equator makes it 14 and 13.
    const int rows = static_cast<int>(mesh.vertices.size()) / (segments + 1) - 1;
    // Next to the poles a quad has collapsed into a triangle; its empty half is left out.
    for (int r = 0; r < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            const auto a = static_cast<std::uint32_t>(r * (segments + 1) + s);
            const auto b = a + segments + 1;
            if (r > 0)
                mesh.indices.insert(mesh.indices.end(), {a, a + 1, b + 1});
            if (r < rows - 1)
                mesh.indices.insert(mesh.indices.end(), {a, b + 1, b});
        }
    return mesh;
}

MeshData cylinder() {
    MeshData mesh;
    const float r = 0.5f;
    for (int s = 0; s <= segments; ++s) {
        const float azimuth = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / segments;
        const math::Vec3 n{std::cos(azimuth), 0.0f, std::sin(azimuth)};
        // Column s stores its top at index 2s and its bottom at 2s + 1, the layout the side quads
        // below count on.
        mesh.vertices.push_back({n * r + math::Vec3(0, 1, 0), n});
        mesh.vertices.push_back({n * r - math::Vec3(0, 1, 0), n});
    }
    for (int s = 0; s < segments; ++s) {
        const auto a = static_cast<std::uint32_t>(2 * s);
        quad(mesh, a, a + 2, a + 3, a + 1);
    }
    for (const float side : {1.0f, -1.0f}) {
        const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
        const math::Vec3 n{0, side, 0};
        // Caps need their own rim vertices, as their normals point along Y and not outwards. The
        // normal doubles as the centre's position because the half height is 1.
        mesh.vertices.push_back({n, n});
        for (int s = 0; s <= segments; ++s) {
            const float azimuth = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / segments;
            mesh.vertices.push_back({math::Vec3(std::cos(azimuth) * r, side, std::sin(azimuth) * r), n});
        }
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = centre + 1 + s, b = centre + 2 + s;
            // Seen from below the rim runs the other way round, so the bottom cap swaps its last
            // two corners to face outwards.
            mesh.indices.insert(mesh.indices.end(), {centre, side > 0.0f ? b : a, side > 0.0f ? a : b});
        }
    }
    return mesh;
}

} // namespace

MeshData buildPrimitive(PrimitiveShape shape) {
    switch (shape) {
    case PrimitiveShape::Box: return box();
    case PrimitiveShape::Sphere: return roundBody(0.5f, 0.0f);
    case PrimitiveShape::Capsule: return roundBody(0.5f, 0.5f);
    case PrimitiveShape::Cylinder: return cylinder();
    case PrimitiveShape::Plane: return plane();
    }
    return box();
}

} // namespace hari
