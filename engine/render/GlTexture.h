#pragma once

#include <glm/vec2.hpp>

#include <cstdint>

namespace engine {

// One 2D texture with mipmaps, linearly filtered and clamped at its edges. Moves; never
// copies.
class GlTexture {
public:
    enum class Format {
        // One byte a pixel (text coverage), read as the alpha in the shaders.
        Alpha,
        Rgba,
    };

    GlTexture() = default;
    // `pixels` holds rows from the top, without padding.
    GlTexture(Format format, glm::ivec2 size, const std::uint8_t* pixels);
    GlTexture(GlTexture&& other) noexcept;
    GlTexture& operator=(GlTexture&& other) noexcept;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;
    ~GlTexture();

    bool valid() const { return id_ != 0; }
    unsigned id() const { return id_; }
    Format format() const { return format_; }
    glm::ivec2 size() const { return size_; }

private:
    unsigned id_ = 0;
    Format format_ = Format::Rgba;
    glm::ivec2 size_{0};
};

}  // namespace engine
