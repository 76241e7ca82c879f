/*
 * Uploads a mesh's vertices and indices and records their layout, with that of an instance buffer,
 * in one vertex array, so a draw only has to bind that array. The vertex array and the vertex and
 * index buffers are owned here and change hands by move. The instance buffer is the caller's: it
 * is not deleted here and has to hold the records when a draw runs.
 */
#include "engine/render/GlMesh.h"

#include <epoxy/gl.h>

#include <utility>

namespace engine {
namespace {

// With a buffer bound, GL reads this pointer argument as a byte offset into it.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

GlMesh::GlMesh(const MeshData& data, unsigned instanceBuffer, std::span<const InstanceAttribute> instance,
               std::size_t instanceStride)
    : indexCount_(static_cast<int>(data.indices.size())) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, rim)));
    // Each glVertexAttribPointer call captures the array buffer bound at that moment, so the
    // attributes above stay on vertexBuffer_ while those below read instanceBuffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (const InstanceAttribute& attribute : instance) {
        glEnableVertexAttribArray(attribute.location);
        glVertexAttribPointer(attribute.location, attribute.components, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(instanceStride), Offset(attribute.offset));
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(attribute.location, 1);
    }
    glGenBuffers(1, &indexBuffer_);
    // The vertex array records the index buffer binding, so this must come before the array is
    // unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

// Zeroing the source's names keeps its destructor from deleting buffers that now belong here.
GlMesh::GlMesh(GlMesh&& other) noexcept
    : vertexArray_(std::exchange(other.vertexArray_, 0)),
      vertexBuffer_(std::exchange(other.vertexBuffer_, 0)),
      indexBuffer_(std::exchange(other.indexBuffer_, 0)),
      indexCount_(other.indexCount_) {}

GlMesh& GlMesh::operator=(GlMesh&& other) noexcept {
    if (this == &other) return *this;
    Release();
    vertexArray_ = std::exchange(other.vertexArray_, 0);
    vertexBuffer_ = std::exchange(other.vertexBuffer_, 0);
    indexBuffer_ = std::exchange(other.indexBuffer_, 0);
    indexCount_ = other.indexCount_;
    return *this;
}

GlMesh::~GlMesh() { Release(); }

void GlMesh::Release() {
    // vertexArray_ alone marks an empty mesh, whether default-made or moved from.
    if (vertexArray_ == 0) return;
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    vertexArray_ = 0;
}

void GlMesh::DrawInstances(int count) const {
    if (vertexArray_ == 0 || count <= 0) return;
    glBindVertexArray(vertexArray_);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
    glBindVertexArray(0);
}

}  // namespace engine
