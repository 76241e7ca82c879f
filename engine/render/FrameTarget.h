#pragma once

#include "engine/render/Viewport.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// Where a frame is drawn: a multisampled colour and depth framebuffer, resolved into a
// plain one that a window shows and a screenshot reads. It has the size of the game's
// picture, never of the window, so a screenshot holds no bars.
class FrameTarget {
public:
    static constexpr int kSamples = 4;

    FrameTarget() = default;
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;
    ~FrameTarget();

    // Makes the buffers `size` (no-op when they already are) and binds the multisampled one
    // for drawing with its full viewport.
    void Begin(glm::ivec2 size);
    // Resolves the samples into the plain framebuffer.
    void Resolve();
    // Copies the resolved frame into `viewport` of the default framebuffer.
    void Show(const Viewport& viewport) const;
    // The resolved frame as RGBA bytes, rows from the top; empty before the first frame.
    std::vector<std::uint8_t> ReadPixels() const;

    glm::ivec2 size() const { return size_; }

private:
    void Create(glm::ivec2 size);
    void Release();

    glm::ivec2 size_{0};
    unsigned multisampled_ = 0;
    unsigned multisampledColour_ = 0;
    unsigned depth_ = 0;
    unsigned resolved_ = 0;
    unsigned resolvedColour_ = 0;
    bool hasFrame_ = false;
};

}  // namespace engine
