#pragma once

#include "engine/render/GlProgram.h"
#include "engine/render/Viewport.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class GlTexture;

// Textured, tinted rectangles in screen pixels, gathered while texture and clip stay the
// same and drawn in one call when either changes (or at Flush).
class QuadBatch {
public:
    QuadBatch() = default;
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;
    ~QuadBatch();

    bool Init(std::string& error);
    // Screen pixels (origin bottom-left) cover the whole frame of `frame` pixels.
    void Begin(glm::vec2 screen, glm::ivec2 frame);
    // `uvTopLeft` and `uvBottomRight` are texture coordinates of the rectangle's corners
    // (textures hold their rows from the top).
    void Add(const Rect& rect, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight, glm::vec4 colour, const GlTexture& texture);
    // Any four corners (bottom-left, bottom-right, top-right, top-left of the picture), for
    // a picture turned or seen at a slant.
    void Add(const std::array<glm::vec2, 4>& corners, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight, glm::vec4 colour,
             const GlTexture& texture);
    // Only what lies inside `clip` (screen pixels) is drawn from now on; nothing clips all.
    void SetClip(const std::optional<Rect>& clip);
    void Flush();
    // The draw calls since Begin.
    int drawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 colour;
    };

    // The clip in the frame's pixels.
    Viewport ToFrame(const Rect& clip) const;

    GlProgram program_;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::vector<Vertex> vertices_;
    const GlTexture* texture_ = nullptr;
    std::optional<Viewport> clip_;
    glm::vec2 screen_{1.0f};
    glm::ivec2 frame_{1};
    int drawCalls_ = 0;
};

}  // namespace engine
