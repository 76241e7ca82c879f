#pragma once

namespace engine {

// Every dynamic body is swept against fixed and kinematic ones; a continuous body is also
// swept against other dynamic bodies, so a fast ball passes through nothing between steps.
enum class CollisionDetectionMode2D {
    Discrete = 0,
    Continuous = 1,
};

}  // namespace engine
