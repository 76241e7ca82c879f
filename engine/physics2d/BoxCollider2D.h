#pragma once

#include "engine/physics2d/Collider2D.h"

namespace engine {

// A rectangle of `size` (full edge lengths in the object's local units).
class BoxCollider2D final : public ComponentOf<BoxCollider2D, Collider2D> {
public:
    glm::vec2 size() const { return size_; }
    void SetSize(glm::vec2 size);

    std::unique_ptr<b2Shape> MakeShape(const ShapePlacement2D& placement) const override;

private:
    glm::vec2 size_{1.0f};
};

}  // namespace engine
