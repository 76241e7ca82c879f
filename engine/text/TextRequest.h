#pragma once

#include "engine/text/FontWeight.h"
#include "engine/text/HorizontalAlignment.h"
#include "engine/text/TextDirection.h"
#include "engine/text/VerticalAlignment.h"

#include <cstddef>
#include <string>

namespace engine {

// Everything that decides a label's pixels. The font is picked per run from the script
// (see FontFace), so the text and the weight name it. Colour is not here: the bitmap is
// coverage only and the renderer tints it, so a colour change costs no new rasterisation.
struct TextRequest {
    // UTF-8; "\n" starts a new line. Bytes that are not UTF-8 show as U+FFFD.
    std::string text;
    // Pixels per em, 1 to kMaxFontSize.
    int fontSize = 36;
    FontWeight weight = FontWeight::Regular;
    TextDirection direction = TextDirection::LeftToRight;
    HorizontalAlignment horizontal = HorizontalAlignment::Natural;
    VerticalAlignment vertical = VerticalAlignment::Top;
    // The label's box in pixels. Lines wrap at spaces to boxWidth when wordWrap is on and
    // boxWidth is positive; a word longer than the box stays whole and overflows it.
    int boxWidth = 0;
    int boxHeight = 0;
    bool wordWrap = true;
    // A multiple of the fonts' line pitch, above 0 and at most kMaxLineSpacing.
    float lineSpacing = 1.0f;

    static constexpr int kMaxFontSize = 512;
    static constexpr float kMaxLineSpacing = 10.0f;

    // Line spacing compares by its bits, so a request equals itself even when the spacing
    // is NaN (refused when drawn): a cache key must.
    bool operator==(const TextRequest& other) const;
};

struct TextRequestHash {
    std::size_t operator()(const TextRequest& request) const;
};

}  // namespace engine
