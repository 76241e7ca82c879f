#pragma once

#include "engine/text/TextBitmap.h"
#include "engine/text/TextLayout.h"

#include <cstdint>

namespace engine {

// Draws a layout's runs through SDL2_ttf (HarfBuzz shaping, anti-aliased) into a coverage
// bitmap of the layout's size, cut to TextBitmap::kMaxSide.
class TextRasterizer {
public:
    TextBitmap Rasterize(const TextLayout& layout);

private:
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
