#pragma once

namespace engine {

// How a collider's surface meets another. Two colliders in contact take the geometric mean
// of their frictions and the larger of their bouncinesses.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    // 0 stops dead, 1 bounces back at the speed it came.
    float bounciness = 0.0f;
};

}  // namespace engine
