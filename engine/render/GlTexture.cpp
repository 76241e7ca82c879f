/*
 * Uploads pixels into a GL texture with a full mipmap chain and owns its name, which is zero when
 * the object is empty or moved from.
 */
#include "engine/render/GlTexture.h"

#include <epoxy/gl.h>

#include <utility>

namespace engine {

GlTexture::GlTexture(Format format, glm::ivec2 size, const std::uint8_t* pixels) : format_(format), size_(size) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    // Rows come without padding. By default GL expects rows aligned to four bytes, so a
    // one-byte-a-pixel row of width 5 would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format == Format::Alpha) {
        // Coverage is stored in the red channel, so a shader has to read it from there.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size.x, size.y, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    // Labels are rasterised at the engine's screen size and may be drawn into a smaller
    // frame (a screenshot): mipmaps keep them smooth when shrunk.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlTexture::GlTexture(GlTexture&& other) noexcept
    : id_(std::exchange(other.id_, 0)), format_(other.format_), size_(other.size_) {}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
    if (this == &other) return *this;
    // The old texture goes first, as its name is overwritten next; the check above keeps
    // self-assignment from deleting it.
    if (id_ != 0) glDeleteTextures(1, &id_);
    id_ = std::exchange(other.id_, 0);
    format_ = other.format_;
    size_ = other.size_;
    return *this;
}

GlTexture::~GlTexture() {
    if (id_ != 0) glDeleteTextures(1, &id_);
}

}  // namespace engine
