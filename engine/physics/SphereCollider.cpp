/*
 * Holds a sphere's radius and makes its Bullet shape from it; only an accepted radius reaches
 * ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace engine {

void SphereCollider::SetRadius(float radius) {
    // Negated so that NaN is turned away too, which `radius <= 0` would let in.
    if (!(radius > 0.0f)) {
        Log::Error("SphereCollider on '{}': radius {} is not positive, keeping {}", gameObject().name(), radius, radius_);
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    // Radius 0.5 at scale (1, -3, 2) gives 1.5.
    return std::make_unique<btSphereShape>(radius_ * glm::max(s.x, glm::max(s.y, s.z)));
}

}  // namespace engine
