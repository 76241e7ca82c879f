/*
 * Checks a capsule's radius and height and builds its Bullet shape from them; a NaN fails the
 * negated tests and is refused like zero.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    if (!(radius > 0.0f)) {
        Log::Error("CapsuleCollider on '{}': radius {} is not positive, keeping {}", gameObject().name(), radius, radius_);
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!(height > 0.0f)) {
        Log::Error("CapsuleCollider on '{}': height {} is not positive, keeping {}", gameObject().name(), height, height_);
        return;
    }
    height_ = height;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    // The round section cannot stretch unevenly, so the larger of x and z wins. Radius 0.5 and
    // height 2 leave a straight part of 1 at scale 1; with x scaled by 2 the radius is 1 and
    // nothing straight is left.
    const float radius = radius_ * glm::max(s.x, s.z);
    // A height shorter than the two ends leaves a sphere.
    const float straight = glm::max(0.0f, height_ * s.y - 2.0f * radius);
    return std::make_unique<btCapsuleShape>(radius, straight);
}

}  // namespace engine
