#include "engine/physics2d/PolygonCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <box2d/b2_polygon_shape.h>

#include <array>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// The least turn (its sine) at a corner: Box2D gives flatter corners poor contacts.
constexpr float kLeastTurn = 1e-4f;

}  // namespace

void PolygonCollider2D::SetPoints(std::vector<glm::vec2> points) {
    if (!IsConvex(points)) {
        Log::Error("PolygonCollider2D on '{}': {} points are no convex polygon of 3 to {} corners; keeping the old one",
                   gameObject().name(), points.size(), kMostPoints);
        return;
    }
    points_ = std::move(points);
    ShapeChanged();
}

bool PolygonCollider2D::IsConvex(const std::vector<glm::vec2>& points) {
    const std::size_t count = points.size();
    if (count < 3 || count > kMostPoints) return false;
    float sign = 0.0f;
    for (std::size_t k = 0; k < count; ++k) {
        const glm::vec2 edge = points[(k + 1) % count] - points[k];
        const glm::vec2 next = points[(k + 2) % count] - points[(k + 1) % count];
        const float turn = Cross(edge, next);
        if (!(std::abs(turn) > kLeastTurn * glm::length(edge) * glm::length(next))) return false;
        if (sign == 0.0f) sign = turn;
        if (turn * sign < 0.0f) return false;
    }
    // Edges that all turn one way still wind round twice in a star: a simple polygon turns
    // once (2 pi).
    float angle = 0.0f;
    for (std::size_t k = 0; k < count; ++k) {
        const glm::vec2 edge = points[(k + 1) % count] - points[k];
        const glm::vec2 next = points[(k + 2) % count] - points[(k + 1) % count];
        angle += std::atan2(Cross(edge, next), glm::dot(edge, next));
    }
    return std::abs(angle) < 7.0f;
}

bool PolygonCollider2D::IsSolid(const std::vector<glm::vec2>& points) {
    float twiceArea = 0.0f;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const glm::vec2 next = points[(k + 1) % points.size()];
        if (!(glm::length(next - points[k]) > b2_linearSlop)) return false;
        twiceArea += Cross(points[k], next);
    }
    return std::abs(twiceArea) > 2.0f * b2_linearSlop * b2_linearSlop;
}

std::unique_ptr<b2Shape> PolygonCollider2D::MakeShape(const ShapePlacement2D& placement) const {
    std::array<b2Vec2, kMostPoints> placed{};
    std::vector<glm::vec2> scaled;
    for (std::size_t k = 0; k < points_.size(); ++k) {
        const glm::vec2 point = placement.Place(offset() + points_[k]);
        placed[k].Set(point.x, point.y);
        scaled.push_back(point);
    }
    // A scale may flatten or shrink it (Box2D welds corners closer than its slop and stops
    // on a polygon without area); a mirror only turns its winding round.
    if (!IsConvex(scaled) || !IsSolid(scaled)) {
        Log::Error("PolygonCollider2D on '{}': scaled to a flat or tiny shape, it has none", gameObject().name());
        return nullptr;
    }
    auto polygon = std::make_unique<b2PolygonShape>();
    polygon->Set(placed.data(), static_cast<int32>(points_.size()));
    return polygon;
}

}  // namespace engine
