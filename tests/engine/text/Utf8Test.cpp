#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Utf8Test, WellFormedTextRoundTrips) {
    const std::string text = "Your coins: 123 \xD8\xB3\xDA\xA9\xD9\x87\xE2\x80\x8C \xDB\xB1\xDB\xB2\xDB\xB3 \xF0\x9F\xAA\x99";
    const std::u32string decoded = Utf8::Decode(text);
    EXPECT_EQ(decoded.substr(16, 4), U"\u0633\u06A9\u0647\u200C");
    EXPECT_EQ(decoded.back(), U'\U0001FA99');
    EXPECT_EQ(Utf8::Encode(decoded), text);
}

TEST(Utf8Test, BadSequencesBecomeOneReplacementEachAndNeverReadPastTheEnd) {
    const char32_t bad = Utf8::kReplacement;
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"\x80", {bad}},                              // a lone continuation byte
        {"a\xC3", {U'a', bad}},                       // truncated at the end
        {"\xE2\x82", {bad}},                          // truncated three-byte sequence: one maximal part
        {"\xE2\x82" "a", {bad, U'a'}},                // the byte that breaks it starts the next character
        {"\xC0\xAF", {bad, bad}},                     // overlong '/'
        {"\xE0\x80\xAF", {bad, bad, bad}},            // overlong, caught at the first continuation
        {"\xED\xA0\x80", {bad, bad, bad}},            // a surrogate
        {"\xF4\x90\x80\x80", {bad, bad, bad, bad}},   // past U+10FFFF
        {"\xFF" "b", {bad, U'b'}},
        {std::string("x\0y", 3), {U'x', U'\0', U'y'}},  // a NUL is a character; the layout drops it
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8::Decode(c.bytes), c.expected) << testing::PrintToString(c.bytes);
}

TEST(Utf8Test, EncodeWritesNonScalarValuesAsReplacement) {
    const std::u32string codePoints{U'a', static_cast<char32_t>(0xD800), static_cast<char32_t>(0x110000)};
    EXPECT_EQ(Utf8::Encode(codePoints), "a\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace engine
