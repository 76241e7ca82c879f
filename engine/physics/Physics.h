#pragma once

#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <limits>

namespace engine {

// Static façade over the current runtime's PhysicsWorld, in the familiar engine style.
class Physics {
public:
    static constexpr std::uint32_t kAllLayers = ~0u;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest collider on a layer of `layerMask` the ray meets within `maxDistance`.
    // Triggers are passed through unless `hitTriggers`.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, std::uint32_t layerMask = kAllLayers, bool hitTriggers = false);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                        std::uint32_t layerMask = kAllLayers, bool hitTriggers = false);

    // Layers 0 to 31; every pair collides until told otherwise.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& gravity);
};

}  // namespace engine
