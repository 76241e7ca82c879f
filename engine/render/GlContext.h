#pragma once

#include <glm/vec2.hpp>

namespace engine {

// A current OpenGL 3.3 core context and, for a window, the surface it shows on. The
// renderer draws into its own framebuffer and hands finished frames to Present.
class GlContext {
public:
    virtual ~GlContext() = default;

    // The size of the surface in pixels; zero for a context that has none (offscreen).
    virtual glm::ivec2 drawableSize() const = 0;
    // Shows the default framebuffer (swaps a window's buffers).
    virtual void Present() = 0;
};

}  // namespace engine
