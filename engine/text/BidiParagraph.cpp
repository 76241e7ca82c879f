/*
 * Resolves a paragraph's characters to embedding levels with FriBidi and, as a separate step,
 * turns the levels of a line's runs into a left-to-right drawing order. The constructor does the
 * first and stores one level per code point; VisualOrder does the second from its argument alone.
 * The levels start out uniform at the base level and are overwritten only on success, so a failure
 * still leaves one level per character.
 */
#include "engine/text/BidiParagraph.h"

#include "engine/core/Log.h"

#include <fribidi.h>

#include <algorithm>
#include <climits>

namespace engine {

BidiParagraph::BidiParagraph(std::u32string_view text, TextDirection direction)
    : baseLevel_(direction == TextDirection::RightToLeft ? 1 : 0),
      levels_(text.size(), baseLevel_) {
    if (text.empty()) return;
    // FriBidi's string index is a signed int, so a longer text could not be passed to it.
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        Log::Error("Text: a paragraph of {} characters is too long to reorder; drawn in logical order", text.size());
        return;
    }
    const auto length = static_cast<FriBidiStrIndex>(text.size());
    const std::vector<FriBidiChar> chars(text.begin(), text.end());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size());
    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    FriBidiParType base = direction == TextDirection::RightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base, levels.data()) == 0) {
        Log::Error("Text: FriBidi could not resolve a paragraph; drawn in logical order");
        return;
    }
    std::copy(levels.begin(), levels.end(), levels_.begin());
}

std::vector<std::size_t> BidiParagraph::VisualOrder(const std::vector<int>& runLevels) {
    std::vector<std::size_t> order(runLevels.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (runLevels.empty()) return order;
    const int highest = *std::max_element(runLevels.begin(), runLevels.end());
    // With no odd level this stays INT_MAX, the loop below never runs and the order is unchanged.
    int lowestOdd = INT_MAX;
    for (int level : runLevels) {
        if (level % 2 == 1) lowestOdd = std::min(lowestOdd, level);
    }
    // Levels {1, 2, 2} give {0, 2, 1} after level 2 and {1, 2, 0} after level 1: the last two runs
    // are back in reading order.
    for (int level = highest; level >= lowestOdd; --level) {
        std::size_t i = 0;
        while (i < order.size()) {
            if (runLevels[order[i]] < level) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < order.size() && runLevels[order[end]] >= level) ++end;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(end));
            i = end;
        }
    }
    return order;
}

}  // namespace engine
