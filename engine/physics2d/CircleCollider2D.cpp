/*
 * Checks a circle's radius and makes a Box2D circle of it, placed in the frame of its body.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <box2d/b2_circle_shape.h>

#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    if (!(radius > 0.0f)) {
        Log::Error("CircleCollider2D on '{}': radius {} is not positive, keeping {}", gameObject().name(), radius,
                   radius_);
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<b2Shape> CircleCollider2D::MakeShape(const ShapePlacement2D& placement) const {
    // Radius 0.5 at scale (2, -3) gives 1.5.
    const float radius = radius_ * std::max(std::abs(placement.scale.x), std::abs(placement.scale.y));
    // One axis scaled to zero still leaves a circle; only both at zero, or a NaN, end here.
    if (!(radius > 0.0f)) {
        Log::Error("CircleCollider2D on '{}': scaled to nothing, it has no shape", gameObject().name());
        return nullptr;
    }
    auto circle = std::make_unique<b2CircleShape>();
    const glm::vec2 center = placement.Place(offset());
    circle->m_p.Set(center.x, center.y);
    circle->m_radius = radius;
    return circle;
}

}  // namespace engine
