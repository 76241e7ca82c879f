/*
 * Checks a cylinder's radius and height, refusing NaN as well as zero and below, and builds the
 * Bullet shape; accepted values go through ShapeChanged.
 */
#include "engine/physics/CylinderCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include "engine/physics/ShapeMargins.h"

#include <BulletCollision/CollisionShapes/btCylinderShape.h>

namespace engine {

void CylinderCollider::SetRadius(float radius) {
    if (!(radius > 0.0f)) {
        Log::Error("CylinderCollider on '{}': radius {} is not positive, keeping {}", gameObject().name(), radius, radius_);
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

void CylinderCollider::SetHeight(float height) {
    if (!(height > 0.0f)) {
        Log::Error("CylinderCollider on '{}': height {} is not positive, keeping {}", gameObject().name(), height, height_);
        return;
    }
    height_ = height;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CylinderCollider::MakeShape(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    // The larger of the x and z scales is used for both, so the section stays round under uneven
    // scaling.
    const float radius = radius_ * glm::max(s.x, s.z);
    const float halfHeight = 0.5f * height_ * s.y;
    auto shape = std::make_unique<btCylinderShape>(btVector3(radius, halfHeight, radius));
    // The smaller half extent sets the margin: radius 0.5 and height 0.1 at scale 1 pass 0.05.
    shape->setMargin(ShapeMargins::For(glm::min(radius, halfHeight)));
    return shape;
}

}  // namespace engine
