#pragma once

#include "engine/render/GlContext.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// A window with an OpenGL 3.3 core context, synchronised to the display where the driver
// allows. Owns SDL's video subsystem for its lifetime. A hidden window serves as an
// offscreen context on machines with a display but without EGL.
class SdlGlWindow final : public GlContext {
public:
    // Null with `error` set when the window or the context cannot be had.
    static std::unique_ptr<SdlGlWindow> Open(const std::string& title, glm::ivec2 size, bool visible, std::string& error);
    SdlGlWindow(const SdlGlWindow&) = delete;
    SdlGlWindow& operator=(const SdlGlWindow&) = delete;
    ~SdlGlWindow() override;

    glm::ivec2 drawableSize() const override;
    void Present() override;

    // In the window system's units, those of mouse events (differs from drawableSize on
    // high-density displays).
    glm::ivec2 windowSize() const;
    std::uint32_t windowId() const;
    // Whether swaps wait for the display; when not, the caller paces its frames.
    bool vsync() const { return vsync_; }

private:
    SdlGlWindow(SDL_Window* window, void* context, bool vsync) : window_(window), context_(context), vsync_(vsync) {}

    SDL_Window* window_;
    void* context_;
    bool vsync_;
};

}  // namespace engine
