#pragma once

namespace engine {

// Space kept free inside a layout group's rectangle, in canvas units.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    bool operator==(const Padding&) const = default;
};

}  // namespace engine
