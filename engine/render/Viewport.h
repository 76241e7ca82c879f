#pragma once

namespace engine {

// A rectangle of pixels, origin bottom-left as GL counts them.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const Viewport&) const = default;
};

}  // namespace engine
