/*
 * Builds a Bullet hull from a point list, scaling each point and tracking the bounds to choose the
 * margin. New points reach the world through ShapeChanged.
 */
#include "engine/physics/ConvexCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ShapeMargins.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace engine {

void ConvexCollider::SetPoints(std::vector<glm::vec3> points) {
    points_ = std::move(points);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> ConvexCollider::MakeShape(const glm::vec3& scale) const {
    if (points_.empty()) {
        Log::Error("ConvexCollider on '{}' has no points; using a small sphere", gameObject().name());
        return std::make_unique<btSphereShape>(ShapeMargins::kSmallest);
    }
    auto shape = std::make_unique<btConvexHullShape>();
    glm::vec3 low(points_.front() * scale);
    glm::vec3 high(low);
    for (const glm::vec3& point : points_) {
        const glm::vec3 scaled = point * scale;
        // Passing false puts off the bounds update, which recalcLocalAabb then does once for all
        // points.
        shape->addPoint(btVector3(scaled.x, scaled.y, scaled.z), false);
        low = glm::min(low, scaled);
        high = glm::max(high, scaled);
    }
    shape->recalcLocalAabb();
    const glm::vec3 span = high - low;
    // Half the thinnest span: bounds of 4 by 2 by 1 pass 0.5 to the margin rule.
    shape->setMargin(ShapeMargins::For(0.5f * glm::min(span.x, glm::min(span.y, span.z))));
    return shape;
}

}  // namespace engine
