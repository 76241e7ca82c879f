/*
 * Tries the full width first and falls back to the full height, and maps window points through
 * that same fit.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Viewport Letterbox::Fit(glm::ivec2 window, float aspect) {
    if (window.x <= 0 || window.y <= 0 || !(aspect > 0.0f)) return {};
    int width = window.x;
    int height = static_cast<int>(std::lround(static_cast<float>(width) / aspect));
    // A 1000 by 1000 window at 9:16 would need a height of 1778, so the height becomes 1000, the
    // width 563 and the left bar 218.
    if (height > window.y) {
        height = window.y;
        width = std::min(window.x, static_cast<int>(std::lround(static_cast<float>(height) * aspect)));
    }
    return {(window.x - width) / 2, (window.y - height) / 2, width, height};
}

glm::vec2 Letterbox::WindowToScreen(glm::vec2 windowPoint, glm::ivec2 window, glm::vec2 screenSize, float aspect) {
    const Viewport view = Fit(window, aspect);
    if (view.empty()) return {0.0f, 0.0f};
    // Window y grows downwards and viewport y upwards, so the point is flipped before the offset
    // is taken off.
    const float fromBottom = static_cast<float>(window.y) - windowPoint.y;
    const glm::vec2 fraction{(windowPoint.x - static_cast<float>(view.x)) / static_cast<float>(view.width),
                             (fromBottom - static_cast<float>(view.y)) / static_cast<float>(view.height)};
    return fraction * screenSize;
}

}  // namespace engine
