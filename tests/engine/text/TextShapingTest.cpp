#include "tests/engine/text/Ink.h"
#include "tests/engine/text/TextFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {
namespace {

using ShapingTest = TextTest;

TEST_F(ShapingTest, SampleLabelsDrawInk) {
    struct Sample {
        const char* name;
        TextRequest request;
    };
    const Sample samples[] = {
        {"farsi-coins", Farsi("سکه‌های شما: ۱۲۳", 520)},
        {"farsi-level", Farsi("سطح ۵", 520)},
        {"farsi-daily-prize", Farsi("جایزه روزانه", 520)},
        {"farsi-continue", Farsi("بازی را ادامه دهید؟", 520)},
        {"english-coins", English("Your coins: 123", 520)},
        {"english-level", English("Level 5", 520)},
    };
    for (const Sample& sample : samples) {
        const TextBitmap bitmap = renderer_.Render(sample.request);
        Ink::WritePng(bitmap, sample.request.boxWidth, bitmap.height, sample.name);
        EXPECT_EQ(bitmap.lineCount, 1) << sample.name;
        EXPECT_GT(bitmap.width, 0) << sample.name;
        EXPECT_GT(Ink::Total(bitmap), 255L * 200) << sample.name;
    }
}

// Joined letters are one unbroken stroke; the same letters kept apart by zero-width
// non-joiners are not. Without HarfBuzz both come out as separate isolated letters.
TEST_F(ShapingTest, FarsiLettersJoin) {
    const TextBitmap joined = renderer_.Render(Farsi("سکه"));
    const TextBitmap apart = renderer_.Render(Farsi("س‌ک‌ه"));
    Ink::WritePng(joined, 0, 0, "joined");
    Ink::WritePng(apart, 0, 0, "apart");
    EXPECT_EQ(Ink::Spans(joined).size(), 1u);
    EXPECT_GE(Ink::Spans(apart).size(), 2u);
    EXPECT_LT(joined.width, apart.width);
}

// ۱۲۳ must read one, two, three from left to right even inside a right-to-left label:
// shaping the whole line right to left would give ۳۲۱.
TEST_F(ShapingTest, PersianDigitsStayInReadingOrder) {
    const TextBitmap number = renderer_.Render(Farsi("۱۲۳"));
    const TextBitmap digits[] = {renderer_.Render(Farsi("۱")), renderer_.Render(Farsi("۲")),
                                 renderer_.Render(Farsi("۳"))};
    Ink::WritePng(number, 0, 0, "digits");
    const std::vector<Ink::Span> spans = Ink::Spans(number);
    ASSERT_EQ(spans.size(), 3u) << "expected three separate digits";
    for (std::size_t i = 0; i < spans.size(); ++i) {
        std::size_t best = 0;
        double bestDifference = 1e9;
        for (std::size_t d = 0; d < 3; ++d) {
            const Ink::Span glyph = Ink::Extent(digits[d]);
            const double difference =
                Ink::Difference(number, spans[i].begin, digits[d], glyph.begin, std::max(spans[i].width(), glyph.width()));
            if (difference < bestDifference) {
                bestDifference = difference;
                best = d;
            }
        }
        EXPECT_EQ(best, i) << "the digit at position " << i << " from the left";
        EXPECT_LT(bestDifference, 0.2);
    }
}

// A number ends the sentence: at the left end of a Farsi line, at the right end of an
// English one, and in its own reading order either way.
TEST_F(ShapingTest, NumbersSitWhereTheSentenceEnds) {
    struct Case {
        TextRequest sentence;
        TextRequest number;
        bool numberOnTheLeft;
    };
    const Case cases[] = {
        {Farsi("سکه‌های شما: ۱۲۳"), Farsi("۱۲۳"), true},
        {Farsi("سطح ۵"), Farsi("۵"), true},
        {Farsi("سطح 15"), Farsi("15"), true},
        {English("Your coins: 123"), English("123"), false},
        {English("Level 5"), English("5"), false},
    };
    for (const Case& c : cases) {
        const TextBitmap sentence = renderer_.Render(c.sentence);
        const TextBitmap number = renderer_.Render(c.number);
        const Ink::Span line = Ink::Extent(sentence);
        const Ink::Span digits = Ink::Extent(number);
        const int at = c.numberOnTheLeft ? line.begin : line.end - digits.width();
        EXPECT_LT(Ink::Difference(sentence, at, number, digits.begin, digits.width()), 0.2) << c.sentence.text;
    }
}

TEST_F(ShapingTest, EnglishInsideFarsiKeepsItsOwnOrder) {
    const TextBitmap mixed = renderer_.Render(Farsi("سطح Level"));
    const TextBitmap word = renderer_.Render(Farsi("Level"));
    Ink::WritePng(mixed, 0, 0, "mixed");
    const Ink::Span line = Ink::Extent(mixed);
    const Ink::Span ink = Ink::Extent(word);
    EXPECT_LT(Ink::Difference(mixed, line.begin, word, ink.begin, ink.width()), 0.2);
}

}  // namespace
}  // namespace engine::test
