/*
 * Checks a box's size and turns it into a Bullet shape; an accepted size reaches the world through
 * ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include "engine/physics/ShapeMargins.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    // Negated so that a NaN edge is refused too.
    if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f)) {
        Log::Error("BoxCollider on '{}': size ({}, {}, {}) is not positive, keeping the old one", gameObject().name(),
                   size.x, size.y, size.z);
        return;
    }
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const {
    // Size (2, 1, 4) under scale (1, -3, 1) gives half extents (1, 1.5, 2); the lower bound takes
    // over on an axis scaled to zero.
    const glm::vec3 half = glm::max(0.5f * glm::abs(size_ * scale), glm::vec3(ShapeMargins::kSmallest));
    auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    shape->setMargin(ShapeMargins::For(glm::min(half.x, glm::min(half.y, half.z))));
    return shape;
}

}  // namespace engine
