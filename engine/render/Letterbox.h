#pragma once

#include "engine/render/Viewport.h"

#include <glm/vec2.hpp>

namespace engine {

// The game is a portrait phone game: at any window size it shows the same 9:16 picture,
// as large as fits and centred, with bars on the sides that are left over.
class Letterbox {
public:
    static constexpr float kPortraitAspect = 9.0f / 16.0f;

    // The largest rectangle of `aspect` (width over height) centred in `window` pixels.
    static Viewport Fit(glm::ivec2 window, float aspect = kPortraitAspect);

    // A window point (pixels, origin top-left as the window system gives them) as a screen
    // point of the game: pixels of `screenSize` over the viewport, origin bottom-left.
    // Points on the bars map outside the screen.
    static glm::vec2 WindowToScreen(glm::vec2 windowPoint, glm::ivec2 window, glm::vec2 screenSize,
                                    float aspect = kPortraitAspect);
};

}  // namespace engine
