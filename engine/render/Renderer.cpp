/*
 * Sets up a GL context, either a window's or an offscreen one, and draws frames through it. Both
 * factories end in Make, which hands back a renderer only if Init has readied the scene, particle,
 * sprite and interface renderers. DrawFrame paints the cameras' pictures and then the interface
 * into target_; with a window it goes on to show the result there and swap. A null window_ marks
 * offscreen use: Render then does nothing, and frames come from DrawFrame or SaveScreenshot.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/EglSurfaceless.h"
#include "engine/render/Letterbox.h"
#include "engine/render/PngFile.h"
#include "engine/render/SdlGlWindow.h"

#include <epoxy/gl.h>

#include <cstdlib>

namespace engine {
namespace {

// Behind the table, where nothing is drawn: a deep blue-grey that frames the warm table.
constexpr float kBackground[] = {0.11f, 0.13f, 0.18f, 1.0f};

// A variable set to nothing counts as absent: an empty DISPLAY alone gives false, ":0" gives true.
bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

Renderer* Renderer::Current() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->FindModule<Renderer>() : nullptr;
}

std::unique_ptr<Renderer> Renderer::ForWindow(std::unique_ptr<SdlGlWindow> window, std::string& error) {
    // Taken before the move, which leaves `window` empty; context_ owns the object and window_
    // only points at it.
    SdlGlWindow* shown = window.get();
    return Make(std::move(window), shown, {0, 0}, error);
}

std::unique_ptr<Renderer> Renderer::Offscreen(glm::ivec2 size, std::string& error) {
    std::string eglError;
    // Once EGL opens, Make decides: if it fails, its error is returned and no hidden window is
    // tried.
    if (auto context = EglSurfaceless::Open(eglError)) return Make(std::move(context), nullptr, size, error);
    if (!HasDisplay()) {
        error = eglError + ", and there is no display for a hidden window";
        return nullptr;
    }
    std::string windowError;
    auto hidden = SdlGlWindow::Open("coinpusher", size, false, windowError);
    if (!hidden) {
        error = eglError + "; " + windowError;
        return nullptr;
    }
    // Null is passed although a window exists, so that the renderer counts as offscreen and does
    // not present to it.
    return Make(std::move(hidden), nullptr, size, error);
}

std::unique_ptr<Renderer> Renderer::Make(std::unique_ptr<GlContext> context, SdlGlWindow* window, glm::ivec2 size,
                                         std::string& error) {
    std::unique_ptr<Renderer> renderer(new Renderer(std::move(context), window, size));
    if (!renderer->Init(error)) return nullptr;
    return renderer;
}

Renderer::Renderer(std::unique_ptr<GlContext> context, SdlGlWindow* window, glm::ivec2 offscreenSize)
    : context_(std::move(context)), window_(window), offscreenSize_(offscreenSize) {}

Renderer::~Renderer() = default;

bool Renderer::Init(std::string& error) {
    if (!scene_.Init(error) || !particles_.Init(error) || !sprites_.Init(error) || !interface_.Init(error)) {
        error = "the renderer's shaders do not build: " + error;
        return false;
    }
    return true;
}

void Renderer::Render() {
    if (window_) DrawFrame();
}

Viewport Renderer::viewport() const {
    if (!window_) return {0, 0, offscreenSize_.x, offscreenSize_.y};
    return Letterbox::Fit(context_->drawableSize());
}

void Renderer::DrawFrame() {
    const Viewport view = viewport();
    if (view.empty()) return;  // a minimised window
    target_.Begin({view.width, view.height});
    glClearColor(kBackground[0], kBackground[1], kBackground[2], kBackground[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const Camera* camera : Camera::InDrawOrder()) {
        // Over what the cameras before drew, as if nothing were in front of it.
        glClear(GL_DEPTH_BUFFER_BIT);
        scene_.Draw(*camera);
        particles_.Draw(*camera);
        sprites_.Draw(*camera, Input::ScreenSize(), target_.size());
    }
    interface_.Draw(Input::ScreenSize(), target_.size());
    target_.Resolve();
    hasFrame_ = true;
    // Offscreen ends here, with the picture left in target_ for SaveScreenshot to read.
    if (!window_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const glm::ivec2 drawable = context_->drawableSize();
    glViewport(0, 0, drawable.x, drawable.y);
    // Black first, for the bars around `view`: after a swap the back buffer's old content is
    // undefined.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    target_.Show(view);
    context_->Present();
}

void Renderer::Finish() const { glFinish(); }

bool Renderer::SaveScreenshot(const std::filesystem::path& path) {
    // hasFrame_ stays true once set, so a later screenshot repeats the last frame drawn; call
    // DrawFrame first to capture newer state.
    if (!hasFrame_) DrawFrame();
    std::string error;
    if (!PngFile::Write(path, target_.size(), target_.ReadPixels(), error)) {
        Log::Error("Renderer: no screenshot: {}", error);
        return false;
    }
    return true;
}

}  // namespace engine
