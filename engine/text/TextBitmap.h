#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A label's pixels as a texture wants them: coverage only (0 clear, 255 full ink), one
// byte a pixel, rows from the top, no row padding. Upload it as a single-channel texture
// with an unpack alignment of 1 and tint it in the shader.
//
// The bitmap covers the laid-out text, not the box: a short label in a wide box stays a
// small texture, and text that overflows its box is not cut off. Draw it at `offset`
// from the box's top-left corner.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
    // Pixels from the box's top-left to the bitmap's top-left, y down. Negative or past
    // the box when the text is larger than the box.
    int offsetX = 0;
    int offsetY = 0;
    // The laid-out text's size in pixels: the widest line, and the lines' height from the
    // first line's top to the last line's bottom. Equal to the bitmap's size unless the
    // text was larger than kMaxSide and the bitmap was cut to it.
    int textWidth = 0;
    int textHeight = 0;
    int lineCount = 0;
    // New for every rasterisation: the renderer uploads again only when it changes.
    std::uint64_t id = 0;

    // The largest texture side we hand out; what lies beyond is cut off (with a warning).
    static constexpr int kMaxSide = 8192;

    std::uint8_t At(int x, int y) const {
        return alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
    bool empty() const { return width == 0 || height == 0; }
};

}  // namespace engine
