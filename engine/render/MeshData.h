#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    // Where a coin's rim colour goes: on a cylinder's caps the distance from the axis over
    // the radius (0 to 1, so a face can carry a raised border), kSide on its side, 0 on every
    // other shape.
    float rim = 0.0f;

    static constexpr float kSide = 2.0f;
};

// Triangles (counter-clockwise seen from outside) over shared vertices.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace engine
