/*
 * Opens an SDL window with its GL context and releases both together. Open undoes its earlier
 * steps when a later one fails, so an SdlGlWindow exists only with a working window and context.
 */
#include "engine/render/SdlGlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace engine {

std::unique_ptr<SdlGlWindow> SdlGlWindow::Open(const std::string& title, glm::ivec2 size, bool visible,
                                               std::string& error) {
    // SDL counts these starts, so each success needs exactly one SDL_QuitSubSystem, on a failure
    // path or in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    // The attributes must be set before SDL_CreateWindow, which chooses the pixel format from
    // them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!window) {
        // The message is copied before the cleanup calls, which could replace it.
        error = std::string("no window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Acts on the current context, which SDL_GL_CreateContext has just made this one. A driver
    // that refuses leaves vsync false, and the window is still usable.
    const bool vsync = SDL_GL_SetSwapInterval(1) == 0;
    return std::unique_ptr<SdlGlWindow>(new SdlGlWindow(window, context, vsync));
}

SdlGlWindow::~SdlGlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlGlWindow::drawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

void SdlGlWindow::Present() { SDL_GL_SwapWindow(window_); }

glm::ivec2 SdlGlWindow::windowSize() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

std::uint32_t SdlGlWindow::windowId() const { return SDL_GetWindowID(window_); }

}  // namespace engine
