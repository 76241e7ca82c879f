/*
 * Maps a collider's points into its body's frame and tells whether two placements differ by more
 * than rounding.
 */
#include "engine/physics2d/ShapePlacement2D.h"

#include <glm/common.hpp>

#include <cmath>

namespace engine {

// Scale comes first, then turn, then shift: (1, 0) with scale 2, a quarter turn and position (3,
// 0) lands on (3, 2).
glm::vec2 ShapePlacement2D::Place(glm::vec2 local) const {
    const glm::vec2 scaled = local * scale;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return position + glm::vec2(c * scaled.x - s * scaled.y, s * scaled.x + c * scaled.y);
}

bool ShapePlacement2D::Near(const ShapePlacement2D& other) const {
    constexpr float kTolerance = 1e-5f;
    const auto near = [](glm::vec2 a, glm::vec2 b) {
        const glm::vec2 d = glm::abs(a - b);
        // The tolerance grows with the larger value but not below size 1: 0.00001 near 0, 0.005 at
        // 500.
        const glm::vec2 size = glm::max(glm::max(glm::abs(a), glm::abs(b)), glm::vec2(1.0f));
        return d.x <= kTolerance * size.x && d.y <= kTolerance * size.y;
    };
    return near(position, other.position) && near(scale, other.scale) && std::abs(angle - other.angle) <= kTolerance;
}

}  // namespace engine
