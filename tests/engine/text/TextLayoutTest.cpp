/*
 * Checks how text is broken into lines, aligned in its box and limited in size. Measure gives the
 * layout alone, with lines, offsets and pitch, while Render gives the pixels, so the tests use
 * Measure for exact arithmetic and Render where ink, cutting or refusal matters. Expected widths
 * come from measuring other text with the same font instead of fixed pixel numbers, so they do not
 * depend on one font version.
 */
#include "tests/engine/text/Ink.h"
#include "tests/engine/text/TextFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace engine::test {
namespace {

using LayoutTest = TextTest;

// Uses the logical text, in reading order, so Farsi lines can be compared with plain strings
// whatever their visual order.
std::vector<std::string> LinesOf(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const TextLayout::Line& line : layout.lines) lines.push_back(line.logicalText);
    return lines;
}

TEST_F(LayoutTest, RightAlignedInkReachesTheBoxsRightEdge) {
    constexpr int kBox = 700;
    struct Case {
        TextRequest request;
        const char* name;
    };
    TextRequest englishRight = English("Your coins: 123", kBox);
    englishRight.horizontal = HorizontalAlignment::Right;
    const Case cases[] = {{Farsi("سکه‌های شما: ۱۲۳", kBox), "farsi-natural-right"},
                          {englishRight, "english-right"}};
    for (const Case& c : cases) {
        const TextBitmap bitmap = renderer_.Render(c.request);
        Ink::WritePng(bitmap, kBox, bitmap.height, c.name);
        // The bitmap's edge must meet the box exactly; the ink may stop a little short, hence the
        // looser check below.
        EXPECT_EQ(bitmap.offsetX + bitmap.width, kBox) << c.name;
        const Ink::Span ink = Ink::Extent(bitmap);
        // Within a side bearing of the edge, and the short text well clear of the left.
        EXPECT_GE(bitmap.offsetX + ink.end, kBox - 6) << c.name;
        // Without this, ink that filled the whole box would pass as right-aligned.
        EXPECT_GT(bitmap.offsetX + ink.begin, kBox / 3) << c.name;
    }
}

// Offsets as a share of the room left in the box: 0 at the start, 1 at the far side.
TEST_F(LayoutTest, AlignmentPlacesTheTextInTheBox) {
    constexpr int kWidth = 600;
    constexpr int kHeight = 300;
    enum Share { Start, Half, Full };
    struct Case {
        TextRequest request;
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
        Share x;
        Share y;
    };
    const Case cases[] = {
        {English("Level 5"), HorizontalAlignment::Natural, VerticalAlignment::Top, Start, Start},
        {English("Level 5"), HorizontalAlignment::Left, VerticalAlignment::Middle, Start, Half},
        {English("Level 5"), HorizontalAlignment::Center, VerticalAlignment::Bottom, Half, Full},
        {English("Level 5"), HorizontalAlignment::Right, VerticalAlignment::Top, Full, Start},
        {Farsi("سطح ۵"), HorizontalAlignment::Natural, VerticalAlignment::Bottom, Full, Full},
        {Farsi("سطح ۵"), HorizontalAlignment::Left, VerticalAlignment::Top, Start, Start},
        {Farsi("سطح ۵"), HorizontalAlignment::Center, VerticalAlignment::Middle, Half, Half},
    };
    // Half uses integer division, so an odd room of 401 px gives an offset of 200.
    auto share = [](Share s, int room) { return s == Start ? 0 : s == Half ? room / 2 : room; };
    for (const Case& c : cases) {
        TextRequest request = c.request;
        request.boxWidth = kWidth;
        request.boxHeight = kHeight;
        request.horizontal = c.horizontal;
        request.vertical = c.vertical;
        const TextLayout layout = renderer_.Measure(request);
        // An empty layout would make the offset checks below say nothing about text.
        ASSERT_GT(layout.width, 0);
        EXPECT_EQ(layout.offsetX, share(c.x, kWidth - layout.width)) << request.text;
        EXPECT_EQ(layout.offsetY, share(c.y, kHeight - layout.height)) << request.text;
    }
}

// A line's x counts from the left of the block, not of the box. With no box set, the block is as
// wide as its widest line, and the shorter line moves inside it.
TEST_F(LayoutTest, LinesOfABlockAlignWithinTheWidestLine) {
    TextRequest request = Farsi("جایزه روزانه\nسطح ۵");
    const TextLayout right = renderer_.Measure(request);
    ASSERT_EQ(right.lines.size(), 2u);
    EXPECT_EQ(right.lines[0].x + right.lines[0].width, right.width);
    EXPECT_EQ(right.lines[1].x + right.lines[1].width, right.width);
    request.horizontal = HorizontalAlignment::Center;
    const TextLayout centre = renderer_.Measure(request);
    EXPECT_EQ(centre.lines[1].x, (centre.width - centre.lines[1].width) / 2);
    request.boxWidth = 500;
    request.horizontal = HorizontalAlignment::Natural;
    const TextBitmap bitmap = renderer_.Render(request);
    Ink::WritePng(bitmap, request.boxWidth, bitmap.height, "farsi-two-lines");
    EXPECT_EQ(bitmap.lineCount, 2);
}

TEST_F(LayoutTest, WrappingBreaksAtSpaces) {
    const int twoWords = renderer_.Measure(English("Your coins:")).width;
    const int threeWords = renderer_.Measure(English("Your coins: 123")).width;
    // Makes sure the box of twoWords + 2 used next holds two words but not three, with a little to
    // spare.
    ASSERT_LT(twoWords + 4, threeWords);
    const TextLayout english = renderer_.Measure(English("Your coins: 123", twoWords + 2));
    EXPECT_EQ(LinesOf(english), (std::vector<std::string>{"Your coins:", "123"}));

    // At 10 px no word fits, so each one gets a line of its own.
    const TextLayout farsi = renderer_.Measure(Farsi("بازی را ادامه دهید؟", 10));
    EXPECT_EQ(LinesOf(farsi), (std::vector<std::string>{"بازی", "را", "ادامه", "دهید؟"}));
    // A word wider than the box stays whole and overflows it.
    EXPECT_GT(farsi.width, 10);
    // The offset goes negative: a block 110 px wide in this box starts at -100, so the overflow is
    // on the left and the right edge still lines up.
    EXPECT_EQ(farsi.offsetX, 10 - farsi.width);
}

TEST_F(LayoutTest, SpacesAtABreakAreDroppedAndTheRestKept) {
    const int word = renderer_.Measure(English("Level")).width;
    // Leading spaces belong to the first line and stay, even though they push it past the box. The
    // run between the words vanishes at the break, and the trailing spaces neither stay nor open a
    // third line.
    const TextLayout layout = renderer_.Measure(English("  Level    Level  ", word + 2));
    EXPECT_EQ(LinesOf(layout), (std::vector<std::string>{"  Level", "Level"}));
}

TEST_F(LayoutTest, WithoutWrappingOnlyLineBreaksSplit) {
    // The 20 px box is far too narrow for either line, so it would force breaks if wrapping were
    // on.
    TextRequest request = English("Your coins: 123\nLevel 5", 20);
    request.wordWrap = false;
    const TextLayout layout = renderer_.Measure(request);
    EXPECT_EQ(LinesOf(layout), (std::vector<std::string>{"Your coins: 123", "Level 5"}));
}

TEST_F(LayoutTest, LineBreaksAndSpacingSetTheHeight) {
    TextRequest request = English("Level 5");
    const TextLayout one = renderer_.Measure(request);
    // Three line breaks make four lines: the double break leaves an empty one in the middle, and
    // the final break leaves an empty one at the end.
    request.text = "Level 5\n\nYour coins: 123\n";
    const TextLayout four = renderer_.Measure(request);
    EXPECT_EQ(LinesOf(four), (std::vector<std::string>{"Level 5", "", "Your coins: 123", ""}));
    // The height is one line plus one pitch for each further line, empty lines included. With a
    // one-line height of 66 and a pitch of 65 that would be 66 + 3 * 65 = 261.
    EXPECT_EQ(four.height, one.height + 3 * four.pitch);
    request.lineSpacing = 2.0f;
    const TextLayout spaced = renderer_.Measure(request);
    // The pitch is a whole number of pixels, so doubling the spacing may differ by one from
    // doubling the rounded pitch.
    EXPECT_NEAR(spaced.pitch, 2 * four.pitch, 1);
    EXPECT_EQ(spaced.height, one.height + 3 * spaced.pitch);
    const TextBitmap bitmap = renderer_.Render(request);
    EXPECT_EQ(bitmap.lineCount, 4);
    EXPECT_EQ(bitmap.height, spaced.height);
}

TEST_F(LayoutTest, RequestsOutsideTheLimitsDrawNothingAndSaySo) {
    struct Case {
        TextRequest request;
        const char* log;
    };
    TextRequest zeroSize = English("Level 5");
    zeroSize.fontSize = 0;
    TextRequest hugeSize = English("Level 5");
    hugeSize.fontSize = 100000;
    TextRequest nanSpacing = English("Level 5");
    nanSpacing.lineSpacing = std::numeric_limits<float>::quiet_NaN();
    // The second argument is the box width, so this request has a negative box.
    TextRequest negativeBox = English("Level 5", -5);
    const Case cases[] = {{zeroSize, "font size 0 px"},
                          {hugeSize, "font size 100000 px"},
                          {nanSpacing, "line spacing nan"},
                          {negativeBox, "negative side"}};
    for (const Case& c : cases) {
        const TextBitmap bitmap = renderer_.Render(c.request);
        EXPECT_TRUE(bitmap.empty()) << c.log;
        EXPECT_TRUE(runtime_.LogContains(c.log)) << c.log;
    }
}

TEST_F(LayoutTest, ControlCharactersAndBrokenBytesDoNotDrawGarbage) {
    const TextLayout clean = renderer_.Measure(English("Level 5"));
    // The length takes in the terminating NUL too.
    const TextLayout controls = renderer_.Measure(English(std::string("Level\r\x01 5\x7F", 11)));
    // The carriage return must not start a line, and none of the control characters may add width.
    EXPECT_EQ(controls.lines.size(), 1u);
    EXPECT_EQ(controls.width, clean.width);
    // The two bytes begin a three-byte UTF-8 sequence whose last byte is absent; the readable part
    // must still be drawn.
    const TextBitmap broken = renderer_.Render(English("Level \xE2\x82"));
    EXPECT_FALSE(broken.empty());
}

TEST_F(LayoutTest, TextLargerThanATextureIsCutToTheLargestSide) {
    // With a box width of 0 and no spaces there is nowhere to wrap, so the row of letters grows
    // past the limit.
    TextRequest request = English(std::string(600, 'W'), 0, 64);
    const TextBitmap bitmap = renderer_.Render(request);
    // textWidth keeps the full measured width while width is what was actually drawn, so a caller
    // can tell that text was cut.
    EXPECT_GT(bitmap.textWidth, TextBitmap::kMaxSide);
    EXPECT_EQ(bitmap.width, TextBitmap::kMaxSide);
    EXPECT_TRUE(runtime_.LogContains("cut to 8192"));
}

}  // namespace
}  // namespace engine::test
