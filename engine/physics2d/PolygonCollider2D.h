#pragma once

#include "engine/physics2d/Collider2D.h"

#include <vector>

namespace engine {

// A convex polygon of 3 to 8 points in the object's local units, in either winding. Other
// lists are refused with a log line: Box2D would quietly take their hull instead.
class PolygonCollider2D final : public ComponentOf<PolygonCollider2D, Collider2D> {
public:
    static constexpr std::size_t kMostPoints = 8;

    const std::vector<glm::vec2>& points() const { return points_; }
    void SetPoints(std::vector<glm::vec2> points);

    std::unique_ptr<b2Shape> MakeShape(const ShapePlacement2D& placement) const override;

    // Whether `points` make a convex polygon Box2D takes as it is.
    static bool IsConvex(const std::vector<glm::vec2>& points);
    // Whether its edges and area are large enough for Box2D (in world units).
    static bool IsSolid(const std::vector<glm::vec2>& points);

private:
    // A unit square until set.
    std::vector<glm::vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
