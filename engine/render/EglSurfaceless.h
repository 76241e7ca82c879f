#pragma once

#include "engine/render/GlContext.h"

#include <memory>
#include <string>

namespace engine {

// An OpenGL 3.3 core context with no surface at all (Mesa's surfaceless platform): the
// renderer draws into its own framebuffer, so screenshots need neither window nor display.
class EglSurfaceless final : public GlContext {
public:
    // Null with `error` set when the platform or the context is not available.
    static std::unique_ptr<EglSurfaceless> Open(std::string& error);
    EglSurfaceless(const EglSurfaceless&) = delete;
    EglSurfaceless& operator=(const EglSurfaceless&) = delete;
    ~EglSurfaceless() override;

    glm::ivec2 drawableSize() const override { return {0, 0}; }
    void Present() override {}

private:
    EglSurfaceless(void* display, void* context) : display_(display), context_(context) {}

    void* display_;
    void* context_;
};

}  // namespace engine
