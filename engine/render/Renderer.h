#pragma once

#include "engine/core/RuntimeModule.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/GlContext.h"
#include "engine/render/InterfaceRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Viewport.h"
#include "engine/render/WorldSpriteRenderer.h"

#include <glm/vec2.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class SdlGlWindow;

// Draws the loaded scenes through every enabled camera in rising depth, each over the
// ones before: the meshes, the particles and the sprites on the camera's layers; then every
// canvas over them all. With a window it draws and shows each frame in its Render hook (the
// last of the frame), letterboxed to the portrait picture; offscreen it draws a frame when
// asked, for screenshots. Add it to the runtime after every other module.
class Renderer final : public RuntimeModule {
public:
    // The renderer of the current runtime, or null.
    static Renderer* Current();

    // Null with `error` set when the GL resources cannot be made.
    static std::unique_ptr<Renderer> ForWindow(std::unique_ptr<SdlGlWindow> window, std::string& error);
    // Frames of `size` pixels without a window: Mesa's surfaceless EGL, else a hidden window
    // when a display exists. Null with `error` naming why neither works.
    static std::unique_ptr<Renderer> Offscreen(glm::ivec2 size, std::string& error);

    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer() override;

    void Render() override;
    // Draws the current state into the frame (and, with a window, shows it).
    void DrawFrame();
    // The last frame drawn (one is drawn first when there is none) as PNG; false, logged,
    // when it cannot be written.
    bool SaveScreenshot(const std::filesystem::path& path);
    // Waits until everything drawn so far is done, so a benchmark times the drawing and not
    // only the asking.
    void Finish() const;

    // Null offscreen.
    SdlGlWindow* window() const { return window_; }
    // Where the picture sits in the window's drawable pixels; the whole frame offscreen.
    Viewport viewport() const;
    glm::ivec2 frameSize() const { return target_.size(); }
    const SceneRenderer& scene() const { return scene_; }
    const ParticleRenderer& particles() const { return particles_; }
    const WorldSpriteRenderer& sprites() const { return sprites_; }
    InterfaceRenderer& interface() { return interface_; }

private:
    Renderer(std::unique_ptr<GlContext> context, SdlGlWindow* window, glm::ivec2 offscreenSize);
    static std::unique_ptr<Renderer> Make(std::unique_ptr<GlContext> context, SdlGlWindow* window, glm::ivec2 size,
                                          std::string& error);
    bool Init(std::string& error);

    // First, so that it is released after every GL object below.
    std::unique_ptr<GlContext> context_;
    SdlGlWindow* window_;
    glm::ivec2 offscreenSize_;
    FrameTarget target_;
    SceneRenderer scene_;
    ParticleRenderer particles_;
    WorldSpriteRenderer sprites_;
    InterfaceRenderer interface_;
    bool hasFrame_ = false;
};

}  // namespace engine
