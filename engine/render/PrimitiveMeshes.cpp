#include "engine/render/PrimitiveMeshes.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::uint32_t NextIndex(const MeshData& mesh) { return static_cast<std::uint32_t>(mesh.vertices.size()); }

void AddQuad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// A disc of radius 0.5 at height y facing up (+1) or down (-1).
void AddCap(MeshData& mesh, float y, float facing, int segments) {
    const std::uint32_t centre = NextIndex(mesh);
    const glm::vec3 normal{0.0f, facing, 0.0f};
    mesh.vertices.push_back({{0.0f, y, 0.0f}, normal, 0.0f});
    for (int i = 0; i < segments; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        mesh.vertices.push_back({{0.5f * std::cos(angle), y, 0.5f * std::sin(angle)}, normal, 1.0f});
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t here = centre + 1 + static_cast<std::uint32_t>(i);
        const std::uint32_t next = centre + 1 + static_cast<std::uint32_t>((i + 1) % segments);
        // Angles grow from +x towards +z, which is clockwise seen from above.
        if (facing > 0.0f) {
            mesh.indices.insert(mesh.indices.end(), {centre, next, here});
        } else {
            mesh.indices.insert(mesh.indices.end(), {centre, here, next});
        }
    }
}

// Rings of latitude of a radius-0.5 sphere from the bottom pole to the top, each of
// `segments + 1` vertices (the seam repeats). The lower half is centred at bottomY, the
// upper at topY: equal for a sphere, apart for a capsule.
void AddLatitudeRings(MeshData& mesh, int rings, int segments, float bottomY, float topY) {
    const std::uint32_t first = NextIndex(mesh);
    const int half = rings / 2;
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        const float ny = -std::cos(polar);
        const float radius = std::sin(polar);
        const float centre = ring <= half ? bottomY : topY;
        for (int i = 0; i <= segments; ++i) {
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
            const glm::vec3 normal{radius * std::cos(angle), ny, radius * std::sin(angle)};
            mesh.vertices.push_back({glm::vec3{0.0f, centre, 0.0f} + 0.5f * normal, normal, 0.0f});
        }
        // A capsule's two halves meet in a band: the equator is written twice, once at
        // each centre, and the quads between them are its straight side.
        if (ring == half && bottomY != topY) {
            for (int i = 0; i <= segments; ++i) {
                MeshVertex copy = mesh.vertices[mesh.vertices.size() - static_cast<std::size_t>(segments + 1)];
                copy.position.y += topY - bottomY;
                mesh.vertices.push_back(copy);
            }
        }
    }
    const int rows = rings + (bottomY != topY ? 1 : 0);
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (int row = 0; row < rows; ++row) {
        for (int i = 0; i < segments; ++i) {
            const std::uint32_t a = first + static_cast<std::uint32_t>(row) * stride + static_cast<std::uint32_t>(i);
            const std::uint32_t b = a + stride;
            AddQuad(mesh, a, b, b + 1, a + 1);
        }
    }
}

}  // namespace

MeshData PrimitiveMeshes::Box() {
    MeshData mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            glm::vec3 normal{0.0f};
            normal[axis] = sign;
            // Two axes across the face, chosen so that u × v points along the normal.
            glm::vec3 u{0.0f};
            glm::vec3 v{0.0f};
            u[(axis + 1) % 3] = 1.0f;
            v[(axis + 2) % 3] = sign;
            const std::uint32_t first = NextIndex(mesh);
            for (glm::vec2 corner : {glm::vec2{-1, -1}, glm::vec2{1, -1}, glm::vec2{1, 1}, glm::vec2{-1, 1}}) {
                mesh.vertices.push_back({0.5f * (normal + corner.x * u + corner.y * v), normal, 0.0f});
            }
            AddQuad(mesh, first, first + 1, first + 2, first + 3);
        }
    }
    return mesh;
}

MeshData PrimitiveMeshes::Cylinder(int segments) {
    segments = std::max(segments, 3);
    MeshData mesh;
    AddCap(mesh, 0.5f, 1.0f, segments);
    AddCap(mesh, -0.5f, -1.0f, segments);
    const std::uint32_t first = NextIndex(mesh);
    for (int i = 0; i <= segments; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 normal{std::cos(angle), 0.0f, std::sin(angle)};
        mesh.vertices.push_back({glm::vec3{0.5f * normal.x, -0.5f, 0.5f * normal.z}, normal, MeshVertex::kSide});
        mesh.vertices.push_back({glm::vec3{0.5f * normal.x, 0.5f, 0.5f * normal.z}, normal, MeshVertex::kSide});
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t bottom = first + 2 * static_cast<std::uint32_t>(i);
        AddQuad(mesh, bottom, bottom + 1, bottom + 3, bottom + 2);
    }
    return mesh;
}

MeshData PrimitiveMeshes::Sphere(int rings, int segments) {
    MeshData mesh;
    AddLatitudeRings(mesh, std::max(rings, 2), std::max(segments, 3), 0.0f, 0.0f);
    return mesh;
}

MeshData PrimitiveMeshes::Capsule(float height, int rings, int segments) {
    rings = std::max(rings, 2);
    rings += rings % 2;  // an even count has an equator to split the halves at
    const float straight = std::max(height, 1.0f) - 1.0f;
    MeshData mesh;
    AddLatitudeRings(mesh, rings, std::max(segments, 3), -0.5f * straight, 0.5f * straight);
    return mesh;
}

MeshData PrimitiveMeshes::Plane() {
    MeshData mesh;
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    for (glm::vec2 corner : {glm::vec2{-0.5f, -0.5f}, glm::vec2{-0.5f, 0.5f}, glm::vec2{0.5f, 0.5f}, glm::vec2{0.5f, -0.5f}}) {
        mesh.vertices.push_back({{corner.x, 0.0f, corner.y}, up, 0.0f});
    }
    AddQuad(mesh, 0, 1, 2, 3);
    return mesh;
}

}  // namespace engine
