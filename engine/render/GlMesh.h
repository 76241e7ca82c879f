#pragma once

#include "engine/render/InstanceAttribute.h"
#include "engine/render/MeshData.h"

#include <cstddef>
#include <span>

namespace engine {

// A mesh uploaded once and drawn many times in one call: its vertices feed locations 0
// (position), 1 (normal) and 2 (rim); the records of the instance buffer, bound at
// creation, feed the instance attributes. Moves; never copies.
class GlMesh {
public:
    GlMesh() = default;
    GlMesh(const MeshData& data, unsigned instanceBuffer, std::span<const InstanceAttribute> instance,
           std::size_t instanceStride);
    GlMesh(GlMesh&& other) noexcept;
    GlMesh& operator=(GlMesh&& other) noexcept;
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;
    ~GlMesh();

    // Draws `count` instances from the instance buffer's start.
    void DrawInstances(int count) const;

private:
    void Release();

    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    int indexCount_ = 0;
};

}  // namespace engine
