#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace engine {

// What an object looks like: a primitive shape (box, cylinder, sphere, capsule, plane) or a
// model resource, with a simple material. The game logic never reads it; the renderer
// draws it and headless runs carry it unused.
class MeshRenderer final : public ComponentOf<MeshRenderer> {
public:
    std::string mesh = "box";
    // A model resource, when mesh is "model".
    std::string model;
    glm::vec3 size{1.0f};
    float radius = 0.5f;
    float height = 1.0f;
    glm::vec4 colour{1.0f};
    // The cylinder's rim, for coins.
    glm::vec4 rimColour{1.0f};
    // 0 matte, 1 a metal that catches the light.
    float metallic = 0.0f;
    // Lit from within (a flame), not by the light.
    bool emissive = false;
};

}  // namespace engine
