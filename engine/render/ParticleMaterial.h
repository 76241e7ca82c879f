#pragma once

#include <glm/vec4.hpp>

#include <string>

namespace engine {

// How a particle system's particles are drawn: a sprite resource tinted by a colour,
// blended normally or added onto what is behind (glows).
struct ParticleMaterial {
    std::string texture;
    glm::vec4 tint{1.0f};
    bool additive = false;

    bool operator==(const ParticleMaterial&) const = default;
};

}  // namespace engine
