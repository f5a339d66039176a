#pragma once

#include "engine/render/PrimitiveMesh.h"

#include <epoxy/gl.h>

#include <vector>

namespace hari::gl {

/// What each drawn copy of a mesh carries, read by the mesh shader per instance.
struct MeshInstance {
    /// Mesh to world space, column by column.
    float model[16];
    /// Turns mesh normals into world normals, column by column.
    float normalMatrix[9];
    /// RGBA base colour.
    float color[4];
    /// RGB light given off.
    float emission[3];
    /// The blend-shape squash per axis.
    float shapeScale[3];
};

/// A mesh uploaded to the GPU (positions at attribute 0, normals at 1) with a buffer of
/// instances (attributes 2 to 11), so all copies of one shape draw in a single call.
class GlMesh {
public:
    explicit GlMesh(const MeshData& mesh);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    /// Draws one copy per instance with the program in use.
    void draw(const std::vector<MeshInstance>& instances) const;

private:
    GLuint vertexArray = 0;
    GLuint buffers[3] = {};
    GLsizei count = 0;
};

} // namespace hari::gl
