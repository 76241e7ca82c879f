/*
 * Measures how far a coin's rims reach into the table's boxes, by geometry alone. The constructor
 * lays out a unit circle once; Depth turns it into the coin's frame and keeps the deepest result
 * of DepthIn over the plate and the fixed boxes.
 */
#include "DepthProbe.h"

#include <algorithm>
#include <cmath>

namespace bench {

DepthProbe::DepthProbe(const TableLayout& layout) : layout_(layout), fixed_(layout.FixedBoxes()) {
    for (std::size_t k = 0; k < circle_.size(); ++k) {
        const float angle = 6.2831853f * static_cast<float>(k) / static_cast<float>(circle_.size());
        circle_[k] = {std::cos(angle), std::sin(angle)};
    }
}

float DepthProbe::Depth(const CoinState& coin, float pusherZ) const {
    const glm::vec3 axis = coin.rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 u = coin.rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 v = coin.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    float deepest = DepthIn({layout_.pusherHalfExtents, layout_.PusherCenter(pusherZ)}, coin.position, axis, u, v);
    for (const TableBox& box : fixed_) deepest = std::max(deepest, DepthIn(box, coin.position, axis, u, v));
    return deepest;
}

float DepthProbe::DepthIn(const TableBox& box, const glm::vec3& center, const glm::vec3& axis, const glm::vec3& u,
                          const glm::vec3& v) const {
    const float halfHeight = 0.5f * layout_.coinHeight;
    // The farthest a rim point can be from the coin's centre: radius 0.35 and half height 0.04
    // give about 0.352. A box farther away than that cannot hold one.
    const float reach = std::sqrt(layout_.coinRadius * layout_.coinRadius + halfHeight * halfHeight);
    const glm::vec3 outside = glm::max(glm::abs(center - box.center) - box.halfExtents, glm::vec3(0.0f));
    if (glm::dot(outside, outside) > reach * reach) return 0.0f;
    float deepest = 0.0f;
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 rim = center + axis * (side * halfHeight);
        for (const glm::vec2& at : circle_) {
            const glm::vec3 point = rim + (u * at.x + v * at.y) * layout_.coinRadius;
            // Distances to the nearer face along each axis, negative outside. The smallest is the
            // depth, so a point 0.3, 0.01 and 0.2 inside is 0.01 deep.
            const glm::vec3 inside = box.halfExtents - glm::abs(point - box.center);
            deepest = std::max(deepest, std::min(inside.x, std::min(inside.y, inside.z)));
        }
    }
    return deepest;
}

}  // namespace bench
