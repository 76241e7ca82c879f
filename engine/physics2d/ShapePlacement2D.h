#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Where a collider's shape sits in the Box2D body it is part of: its object's origin and
// turn in the body's frame, and its object's world scale.
struct ShapePlacement2D {
    glm::vec2 position{0.0f};
    float angle = 0.0f;  // radians
    glm::vec2 scale{1.0f};

    // A point of the collider's object (offset included) in the body's frame.
    glm::vec2 Place(glm::vec2 local) const;

    // The same but for rounding: a pose read back through a moved parent differs in its
    // last bits, and that must not build the shape anew.
    bool Near(const ShapePlacement2D& other) const;
};

}  // namespace engine
