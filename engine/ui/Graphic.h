#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class RectTransform;

// Something the interface draws inside its object's RectTransform. Only graphics that are
// raycast targets take presses; a press lands on the top-most one under the finger.
class Graphic : public Component {
public:
    // Linear RGBA, 0..1.
    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    // The object's RectTransform, or null when it has none (then it is never hit).
    RectTransform* rectTransform() const;
    // Active, enabled, a raycast target, and `screenPoint` inside its screen rectangle.
    // Canvas groups and masks are the raycaster's business.
    bool IsHitBy(glm::vec2 screenPoint) const;

private:
    glm::vec4 color_{1.0f};
    bool raycastTarget_ = true;
};

}  // namespace engine
