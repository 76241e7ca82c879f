#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace engine {

// A picture in the world: a rectangle of `size` world units centred on its object, in the
// object's x-y plane, facing -z (towards a camera that looks along +z). Drawn by every
// camera whose culling mask holds its object's layer, after that camera's meshes and
// particles, without depth: lower sorting orders first, then the farther from the camera.
// The game logic never reads it; headless runs carry it unused.
class SpriteRenderer final : public ComponentOf<SpriteRenderer> {
public:
    // A picture resource ("ui/peg" finds data/ui/peg.png); empty, or one that cannot be
    // read, shows the plain colour.
    std::string sprite;
    glm::vec4 color{1.0f};
    glm::vec2 size{1.0f};
    int sortingOrder = 0;
};

}  // namespace engine
