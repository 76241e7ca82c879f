#include "engine/physics2d/ShapePlacement2D.h"

#include <cmath>

namespace engine {

glm::vec2 ShapePlacement2D::Place(glm::vec2 local) const {
    const glm::vec2 scaled = local * scale;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return position + glm::vec2(c * scaled.x - s * scaled.y, s * scaled.x + c * scaled.y);
}

}  // namespace engine
