#pragma once

#include "engine/text/TextDirection.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

// The Unicode bidirectional algorithm (FriBidi) over one paragraph: an embedding level
// per code point. Even levels read left to right, odd right to left; digits inside Farsi
// get an even level of their own, which is what keeps ۱۲۳ in reading order.
class BidiParagraph {
public:
    BidiParagraph(std::u32string_view text, TextDirection direction);

    int baseLevel() const { return baseLevel_; }
    // One per code point of the text.
    const std::vector<int>& levels() const { return levels_; }

    // The visual order, left to right, of consecutive runs with these levels (rule L2:
    // from the highest level down to the lowest odd one, reverse every stretch of runs at
    // that level or higher). Returns indices into `runLevels`.
    static std::vector<std::size_t> VisualOrder(const std::vector<int>& runLevels);

private:
    int baseLevel_;
    std::vector<int> levels_;
};

}  // namespace engine
