/*
 * Holds a mesh on the graphics card and draws many copies of it in one call. A vertex array ties
 * together three buffers: vertices, indices and per-instance data. The first two are filled at
 * construction, while draw() refills the third each time. Every method needs the OpenGL context
 * current, and the attribute locations set here must match the shader's inputs.
 */
#include "engine/render/gl/GlMesh.h"

#include <cstddef>

namespace hari::gl {

namespace {

// Reads from the buffer bound to GL_ARRAY_BUFFER at the time of the call, with the offset passed
// as a pointer. The divisor of 1 moves on once per instance instead of once per vertex.
void instanceAttribute(GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, 1);
}

void vertexAttribute(GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(ModelVertex),
                          reinterpret_cast<const void*>(offset));
}

std::vector<ModelVertex> verticesOf(const MeshData& mesh) {
    std::vector<ModelVertex> out;
    out.reserve(mesh.vertices.size());
    for (const MeshVertex& v : mesh.vertices)
        out.push_back({v.position, v.normal});
    return out;
}

} // namespace

GlMesh::GlMesh(const MeshData& mesh) : surfaceMapped(true) { upload(verticesOf(mesh), mesh.indices); }

GlMesh::GlMesh(const ModelPrimitive& primitive) { upload(primitive.vertices, primitive.indices); }

void GlMesh::upload(const std::vector<ModelVertex>& vertices, const std::vector<std::uint32_t>& indices) {
    count = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(3, buffers);
    // Bound first, because it records the index buffer and attribute set-up that follow.
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ModelVertex)), vertices.data(),
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    vertexAttribute(0, 3, offsetof(ModelVertex, position));
    vertexAttribute(1, 3, offsetof(ModelVertex, normal));
    vertexAttribute(13, 2, offsetof(ModelVertex, uv));
    vertexAttribute(14, 4, offsetof(ModelVertex, color));
    vertexAttribute(11, 4, offsetof(ModelVertex, joints));
    vertexAttribute(15, 4, offsetof(ModelVertex, weights));
    vertexAttribute(12, 4, offsetof(ModelVertex, tangent));
    // The attributes above stay tied to buffer 0; those below take this one, still without storage
    // until draw().
    glBindBuffer(GL_ARRAY_BUFFER, buffers[2]);
    // A matrix attribute takes one location per column: 2 to 5 here, each 16 bytes after the last,
    // then 6 to 8 for the normal matrix.
    for (GLuint column = 0; column < 4; ++column)
        instanceAttribute(2 + column, 4, offsetof(MeshInstance, model) + column * 4 * sizeof(float));
    for (GLuint column = 0; column < 3; ++column)
        instanceAttribute(6 + column, 4, offsetof(MeshInstance, normalMatrix) + column * 4 * sizeof(float));
    instanceAttribute(9, 4, offsetof(MeshInstance, color));
    instanceAttribute(10, 4, offsetof(MeshInstance, emission));
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(3, buffers);
    glDeleteVertexArrays(1, &vertexArray);
}

// Overwrites in place and can't enlarge the buffer, so pass no more vertices than were uploaded.
void GlMesh::update(const std::vector<ModelVertex>& vertices) const {
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(ModelVertex)),
                    vertices.data());
}

void GlMesh::draw(const std::vector<MeshInstance>& instances) const {
    if (instances.empty())
        return;
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[2]);
    // Giving the buffer new storage on each draw lets earlier draws finish with their old data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)), instances.data(),
                 GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances.size()));
}

} // namespace hari::gl
