#pragma once

#include <glm/vec2.hpp>

namespace engine {

// One finger's press as the event system delivers it. Positions in screen pixels.
struct PointerEventData {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    // Movement since the previous event of this press.
    glm::vec2 delta{0.0f};
};

}  // namespace engine
