#pragma once

namespace engine {

enum class CollisionDetectionMode {
    Discrete,
    // Fast bodies are swept through the step, so a thin one (a coin) cannot pass through
    // anything between two steps.
    Continuous,
};

}  // namespace engine
