/*
 * Keeps its own list of points, from which MakeShape builds a Bullet hull when asked; with no
 * points it builds a small sphere instead.
 */
#pragma once

#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

// The convex hull of `points` (object-local).
class ConvexCollider final : public ComponentOf<ConvexCollider, Collider> {
public:
    const std::vector<glm::vec3>& points() const { return points_; }
    void SetPoints(std::vector<glm::vec3> points);

    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

private:
    std::vector<glm::vec3> points_;
};

}  // namespace engine
