#include "engine/render/gl/GlMesh.h"

#include <cstddef>

namespace hari::gl {

namespace {

void instanceAttribute(GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, 1);
}

} // namespace

GlMesh::GlMesh(const MeshData& mesh) : count(static_cast<GLsizei>(mesh.indices.size())) {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(3, buffers);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glBindBuffer(GL_ARRAY_BUFFER, buffers[2]);
    for (GLuint column = 0; column < 4; ++column)
        instanceAttribute(2 + column, 4, offsetof(MeshInstance, model) + column * 4 * sizeof(float));
    for (GLuint column = 0; column < 3; ++column)
        instanceAttribute(6 + column, 3, offsetof(MeshInstance, normalMatrix) + column * 3 * sizeof(float));
    instanceAttribute(9, 4, offsetof(MeshInstance, color));
    instanceAttribute(10, 3, offsetof(MeshInstance, emission));
    instanceAttribute(11, 3, offsetof(MeshInstance, shapeScale));
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(3, buffers);
    glDeleteVertexArrays(1, &vertexArray);
}

void GlMesh::draw(const std::vector<MeshInstance>& instances) const {
    if (instances.empty())
        return;
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[2]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)), instances.data(),
                 GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances.size()));
}

} // namespace hari::gl
