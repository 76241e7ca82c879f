#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// One live particle of a ParticleSystem, in the system's local space.
struct Particle {
    glm::vec3 position{0.0f};
    // Units per second.
    glm::vec3 velocity{0.0f};
    glm::vec4 colour{1.0f};
    // Diameter in units.
    float size = 1.0f;
    // Seconds since it was emitted; it is gone once its age reaches its lifetime.
    float age = 0.0f;
    float lifetime = 1.0f;
};

}  // namespace engine
