#pragma once

#include "engine/input/Touch.h"

#include <glm/vec2.hpp>

namespace engine {

// Static façade over the current runtime's InputSystem. Without one (a runtime that takes
// no input) there are no touches and the screen has the portrait reference size.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    // Button 0 is the left button, which is finger 0; the other buttons are never down.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mousePosition();
    // The Escape / Android back key: true in the frame it was pressed.
    static bool BackKeyDown();
    static glm::vec2 ScreenSize();
};

}  // namespace engine
