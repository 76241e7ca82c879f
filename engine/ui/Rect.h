#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle: `position` is its lower-left corner. Used in canvas units
// and in screen pixels (origin bottom-left) alike.
struct Rect {
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 min() const { return position; }
    glm::vec2 max() const { return position + size; }
    glm::vec2 center() const { return position + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }

    // Edges included, so a press on the border between two widgets is never lost.
    bool Contains(glm::vec2 point) const {
        return point.x >= position.x && point.y >= position.y && point.x <= position.x + size.x &&
               point.y <= position.y + size.y;
    }

    // The rectangle spanned by two opposite corners, in any order.
    static Rect FromCorners(glm::vec2 a, glm::vec2 b) {
        glm::vec2 low = glm::min(a, b);
        return {low, glm::max(a, b) - low};
    }

    bool operator==(const Rect&) const = default;
};

}  // namespace engine
