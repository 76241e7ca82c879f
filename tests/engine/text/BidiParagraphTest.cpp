#include "engine/text/BidiParagraph.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(BidiParagraphTest, DigitsInFarsiGetALeftToRightLevelOfTheirOwn) {
    // "سطح ۱۲" : letters and the space at 1, the Persian digits at 2.
    const BidiParagraph paragraph(U"\u0633\u0637\u062D \u06F1\u06F2", TextDirection::RightToLeft);
    EXPECT_EQ(paragraph.baseLevel(), 1);
    EXPECT_EQ(paragraph.levels(), (std::vector<int>{1, 1, 1, 1, 2, 2}));
}

TEST(BidiParagraphTest, FarsiInsideEnglishIsRightToLeft) {
    const BidiParagraph paragraph(U"Hi \u0633\u0637 ok", TextDirection::LeftToRight);
    EXPECT_EQ(paragraph.levels(), (std::vector<int>{0, 0, 0, 1, 1, 0, 0, 0}));
}

TEST(BidiParagraphTest, VisualOrderFollowsRuleL2) {
    struct Case {
        std::vector<int> levels;
        std::vector<std::size_t> order;
    };
    const Case cases[] = {
        {{}, {}},
        {{0, 0, 0}, {0, 1, 2}},
        {{1, 1, 1}, {2, 1, 0}},
        {{1, 2, 1}, {2, 1, 0}},        // a number inside Farsi: the number run stays one unit
        {{1, 2, 2, 1}, {3, 1, 2, 0}},  // two left-to-right runs keep their own order
        {{0, 1, 1, 0}, {0, 2, 1, 3}},  // Farsi inside English
        {{0, 1, 2, 1, 0}, {0, 3, 2, 1, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BidiParagraph::VisualOrder(c.levels), c.order) << testing::PrintToString(c.levels);
    }
}

}  // namespace
}  // namespace engine
