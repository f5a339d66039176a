#pragma once

#include "engine/render/Model.h"
#include "engine/render/PrimitiveMesh.h"

#include <epoxy/gl.h>

#include <vector>

namespace hari::gl {

/// What each drawn copy of a mesh carries, read by the mesh shader per instance.
struct MeshInstance {
    /// Mesh to world space, column by column; the fourth row (always 0, 0, 0, 1) carries the
    /// colour map's repeats per world unit across and down, and the alpha cut-off, in its first
    /// three places.
    float model[16];
    /// Turns mesh normals into world normals, column by column, each with the blend-shape
    /// squash of its axis in the fourth row.
    float normalMatrix[12];
    /// RGBA base colour.
    float color[4];
    /// RGB light given off, and 1 in the fourth for a surface that ignores lighting.
    float emission[4];
};

/// A mesh uploaded to the GPU (positions at attribute 0, normals at 1, joints at 11, tangents
/// at 12, texture coordinates at 13, colours at 14, joint weights at 15) with a buffer of
/// instances (attributes 2 to 10), so all copies of one mesh draw in a single call.
class GlMesh {
public:
    /// A built-in shape, whose colour map is laid along its surface.
    explicit GlMesh(const MeshData& mesh);
    /// A model's primitive, with its own texture coordinates and colours.
    explicit GlMesh(const ModelPrimitive& primitive);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    /// Replaces the vertices (as many as before), for morphed copies.
    void update(const std::vector<ModelVertex>& vertices) const;
    /// Draws one copy per instance with the program in use.
    void draw(const std::vector<MeshInstance>& instances) const;
    /// True for built-in shapes, whose texture coordinates come from their surface.
    bool planar() const { return surfaceMapped; }

private:
    void upload(const std::vector<ModelVertex>& vertices, const std::vector<std::uint32_t>& indices);

    GLuint vertexArray = 0;
    GLuint buffers[3] = {};
    GLsizei count = 0;
    bool surfaceMapped = false;
};

} // namespace hari::gl
