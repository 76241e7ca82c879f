#pragma once

#include <glm/vec2.hpp>

namespace engine {

// A raw happening from the platform (the window's event loop, a script, a test), queued
// by the InputSystem and turned into touches at the start of the next frame. Positions are
// screen pixels, origin bottom-left: the window code flips SDL's top-left y before feeding.
struct InputEvent {
    enum class Type {
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        // The left mouse button; `pressed` tells down from up. The mouse is finger 0.
        MouseButton,
        MouseMotion,
        BackKey,
    };

    Type type = Type::FingerDown;
    int fingerId = 0;
    glm::vec2 position{0.0f};
    bool pressed = false;
};

}  // namespace engine
