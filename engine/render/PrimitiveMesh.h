#pragma once

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

#include <cstdint>
#include <vector>

namespace hari {

/// One corner of a mesh triangle.
struct MeshVertex {
    /// Position in the mesh's own space.
    math::Vec3 position;
    /// Outward unit normal.
    math::Vec3 normal;
};

/// Triangles of a built-in mesh, three indices each.
struct MeshData {
    /// The corners, shared between triangles.
    std::vector<MeshVertex> vertices;
    /// Corners of each triangle, three at a time.
    std::vector<std::uint32_t> indices;
};

/// The geometry of a built-in shape around the origin: the box a unit cube, the sphere one
/// unit across, the capsule and the cylinder one unit across and two tall along Y, the plane
/// a unit square in XZ facing +Y.
MeshData buildPrimitive(PrimitiveShape shape);

} // namespace hari
