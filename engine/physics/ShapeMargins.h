#pragma once

#include <algorithm>

namespace engine {

// Bullet rounds convex shapes by a collision margin, 0.04 units unless told otherwise. For a
// coin that is its whole half-thickness, so thin shapes get a margin to fit them.
struct ShapeMargins {
    static constexpr float kDefault = 0.04f;
    static constexpr float kSmallest = 0.001f;

    // The margin for a shape whose smallest half-extent is `halfExtent`.
    static float For(float halfExtent) { return std::clamp(0.1f * halfExtent, kSmallest, kDefault); }
};

}  // namespace engine
