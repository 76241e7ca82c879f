#pragma once

#include "engine/render/MeshRenderer.h"

#include <glm/vec4.hpp>

namespace game {

// What a mesh renderer's surface looks like, kept apart from its shape, so a look can be
// put on for a while and the original given back.
struct MeshMaterial {
    glm::vec4 colour{1.0f};
    glm::vec4 rimColour{1.0f};
    float metallic = 0.0f;
    bool emissive = false;

    static MeshMaterial Of(const engine::MeshRenderer& renderer) {
        return {renderer.colour, renderer.rimColour, renderer.metallic, renderer.emissive};
    }
    void ApplyTo(engine::MeshRenderer& renderer) const {
        renderer.colour = colour;
        renderer.rimColour = rimColour;
        renderer.metallic = metallic;
        renderer.emissive = emissive;
    }

    bool operator==(const MeshMaterial&) const = default;
};

}  // namespace game
