/*
 * Checks a rectangle's size and makes a Box2D polygon of it in the frame of its body; a size that
 * is turned down leaves the old one and its fixture as they were.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <box2d/b2_polygon_shape.h>

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(glm::vec2 size) {
    if (!(size.x > 0.0f && size.y > 0.0f)) {
        Log::Error("BoxCollider2D on '{}': size ({}, {}) is not positive, keeping the old one", gameObject().name(),
                   size.x, size.y);
        return;
    }
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<b2Shape> BoxCollider2D::MakeShape(const ShapePlacement2D& placement) const {
    // A size of (2, 1) at scale (-3, 1) has half extents (3, 0.5): mirroring does not matter.
    const glm::vec2 half = 0.5f * glm::abs(size_ * placement.scale);
    // Box2D keeps a skin of b2_polygonRadius round every polygon: a thinner box is no box.
    if (!(half.x > b2_linearSlop && half.y > b2_linearSlop)) {
        Log::Error("BoxCollider2D on '{}': scaled to {} x {}, too thin for a shape", gameObject().name(), 2.0f * half.x,
                   2.0f * half.y);
        return nullptr;
    }
    auto box = std::make_unique<b2PolygonShape>();
    const glm::vec2 center = placement.Place(offset());
    // The angle, in radians, turns the box about its own centre.
    box->SetAsBox(half.x, half.y, {center.x, center.y}, placement.angle);
    return box;
}

}  // namespace engine
