#pragma once

#include "engine/physics2d/Collider2D.h"

namespace engine {

// A circle of `radius` in the object's local units, scaled by the larger of its object's
// x and y scales.
class CircleCollider2D final : public ComponentOf<CircleCollider2D, Collider2D> {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    std::unique_ptr<b2Shape> MakeShape(const ShapePlacement2D& placement) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
