/*
 * Draws a frame into multisampled renderbuffers, resolves the samples into a single-sample
 * framebuffer, then copies that to the screen or back to memory. A frame runs Begin, drawing,
 * Resolve, then Show or ReadPixels in either order, as both only read the resolved framebuffer. A
 * new size rebuilds the buffers and forgets the last frame. The GL context that made the buffers
 * must be current for drawing, reading and destruction.
 */
#include "engine/render/FrameTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace engine {

FrameTarget::~FrameTarget() { Release(); }

void FrameTarget::Begin(glm::ivec2 size) {
    if (size != size_) Create(size);
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled_);
    glViewport(0, 0, size_.x, size_.y);
}

void FrameTarget::Create(glm::ivec2 size) {
    Release();
    size_ = size;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The driver may offer fewer than kSamples. Colour and depth share the result, because
    // attachments with differing sample counts make a framebuffer incomplete.
    const GLsizei samples = std::min(kSamples, static_cast<int>(maxSamples));
    glGenRenderbuffers(1, &multisampledColour_);
    glBindRenderbuffer(GL_RENDERBUFFER, multisampledColour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenFramebuffers(1, &multisampled_);
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, multisampledColour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);

    // This one has no depth buffer, since only colour is resolved.
    glGenRenderbuffers(1, &resolvedColour_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolvedColour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glGenFramebuffers(1, &resolved_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolvedColour_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    hasFrame_ = false;
}

void FrameTarget::Release() {
    // multisampled_ stands for all five names, which Create makes together, so a release with
    // nothing held does nothing.
    if (multisampled_ == 0) return;
    glDeleteFramebuffers(1, &multisampled_);
    glDeleteFramebuffers(1, &resolved_);
    glDeleteRenderbuffers(1, &multisampledColour_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &resolvedColour_);
    multisampled_ = resolved_ = multisampledColour_ = depth_ = resolvedColour_ = 0;
    size_ = {0, 0};
}

void FrameTarget::Resolve() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
    // A multisample resolve needs source and destination rectangles of equal size, so scaling
    // waits until Show.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    hasFrame_ = true;
}

void FrameTarget::Show(const Viewport& viewport) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes copy pixel for pixel; a 1280x720 frame in a 1920x1080 viewport is stretched and
    // needs blending.
    const GLenum filter = glm::ivec2{viewport.width, viewport.height} == size_ ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, size_.x, size_.y, viewport.x, viewport.y, viewport.x + viewport.width,
                      viewport.y + viewport.height, GL_COLOR_BUFFER_BIT, filter);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> FrameTarget::ReadPixels() const {
    if (!hasFrame_) return {};
    const auto rowBytes = static_cast<std::size_t>(size_.x) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(size_.y));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // GL returns the bottom row first: at a height of 720, row 0 of the result comes from row 719.
    for (int row = 0; row < size_.y; ++row) {
        std::memcpy(&topDown[static_cast<std::size_t>(row) * rowBytes],
                    &bottomUp[static_cast<std::size_t>(size_.y - 1 - row) * rowBytes], rowBytes);
    }
    return topDown;
}

}  // namespace engine
