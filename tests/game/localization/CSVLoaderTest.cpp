/*
 * Feeds short CSV texts to the loader and follows them from raw text to translations. Parse comes
 * first, splitting the text into lines and fields that the other calls read. LanguageColumn finds
 * a language in the header row, and GetDictionaryValues builds a table from each row's key to its
 * text in the chosen column.
 */
#include "game/localization/CSVLoader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

using Fields = std::vector<std::string>;

TEST(CSVLoaderTest, OnlyQuoteCommaQuoteSeparatesFields) {
    struct Case {
        const char* line;
        Fields fields;
    };
    // In the third case only a comma and one quote stand between b and c, so they stay one field.
    // Spaces, tabs and a carriage return around the line go before its outer quotes do. An empty
    // text still yields one line with one empty field.
    const Case cases[] = {
        {R"("a","Hello, world","سلام، دنیا")", {"a", "Hello, world", "سلام، دنیا"}},
        {R"("a","say "hi" twice","b")", {"a", R"(say "hi" twice)", "b"}},
        {R"("a","b,"c")", {"a", R"(b,"c)"}},
        {R"("a","","c")", {"a", "", "c"}},
        {"\"a\",\"b\"\r", {"a", "b"}},
        {"  \t\"a\",\"b\"  ", {"a", "b"}},
        // One quote goes from each end of the line: the texts keep theirs.
        {R"("a",""quoted"")", {"a", R"("quoted")"}},
        {R"("a","b","")", {"a", "b", ""}},
        {R"("only")", {"only"}},
        {"", {""}},
    };
    for (const Case& c : cases) {
        CSVLoader loader;
        loader.Parse(c.line);
        ASSERT_EQ(loader.LineFields().size(), 1u) << c.line;
        EXPECT_EQ(loader.LineFields().front(), c.fields) << c.line;
    }
}

TEST(CSVLoaderTest, ReadsAFileWithAByteOrderMarkAndWindowsLineEnds) {
    CSVLoader loader;
    // If the byte order mark stayed in, the first header field would not be plain "key" and the
    // count at the end would be 0.
    loader.Parse("\xEF\xBB\xBF\"key\",\"english\",\"farsi\"\r\n\"shop\",\"Shop\",\"فروشگاه\"\r\n");
    ASSERT_EQ(loader.LanguageColumn("english"), 1u);
    ASSERT_EQ(loader.LanguageColumn("farsi"), 2u);
    const CSVLoader::Table english = loader.GetDictionaryValues(1);
    const CSVLoader::Table farsi = loader.GetDictionaryValues(2);
    EXPECT_EQ(english.at("shop"), "Shop");
    EXPECT_EQ(farsi.at("shop"), "فروشگاه");
    EXPECT_EQ(english.count("key"), 1u) << "the header's key is a row like any other";
}

TEST(CSVLoaderTest, ALanguageColumnIsTheFirstHeaderFieldHoldingItsLowerCaseName) {
    struct Case {
        const char* header;
        std::optional<std::size_t> english;
        std::optional<std::size_t> farsi;
    };
    // The name may be part of a longer field, and the leftmost match wins: "english (UK)" in
    // column 1 beats "english again" in column 3. Case matters, so "English" is not found. The x
    // delimiter is needed because that text itself contains a closing parenthesis followed by a
    // quote.
    const Case cases[] = {
        {R"("key","english","farsi")", 1, 2},
        {R"("key","farsi","english")", 2, 1},
        {R"x("Keys","english (UK)","farsi text","english again")x", 1, 2},
        {R"("key","English","Farsi")", std::nullopt, std::nullopt},
        {R"("key","english")", 1, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        CSVLoader loader;
        loader.Parse(c.header);
        EXPECT_EQ(loader.LanguageColumn("english"), c.english) << c.header;
        EXPECT_EQ(loader.LanguageColumn("farsi"), c.farsi) << c.header;
    }
}

TEST(CSVLoaderTest, TheFirstRowOfAKeyWinsAndRowsTooShortAreSkipped) {
    CSVLoader loader;
    // The first "short" row has fields 0 and 1 only, so it supplies the English text but nothing
    // for column 2. The later row with that key then fills in the Farsi text, while its "Late"
    // loses to the English entry already there.
    loader.Parse(
        "\"key\",\"english\",\"farsi\"\n"
        "\"short\",\"Only English\"\n"
        "\"twice\",\"First\",\"اول\"\n"
        "\"twice\",\"Second\",\"دوم\"\n"
        "\n"
        "\"short\",\"Late\",\"دیر\"\n");
    const CSVLoader::Table english = loader.GetDictionaryValues(1);
    const CSVLoader::Table farsi = loader.GetDictionaryValues(2);
    EXPECT_EQ(english.at("twice"), "First");
    EXPECT_EQ(farsi.at("twice"), "اول");
    EXPECT_EQ(english.at("short"), "Only English");
    EXPECT_EQ(farsi.at("short"), "دیر") << "the row too short for farsi was skipped for it alone";
    EXPECT_EQ(english.count(""), 0u) << "an empty line has no field at the column";
}

}  // namespace
}  // namespace game
