/*
 * Runs a table of script lines through the ads command parser and checks both sides of its
 * contract. An accepted line must give the expected verb and optional parts, with parts not
 * written left empty. A refused line must give no command and an explanation in the caller's
 * string.
 */
#include "game/ads/AdsCommand.h"

#include <gtest/gtest.h>

#include <string>

namespace game::test {
namespace {

// The words after `ads`, read into a selector, a verb and a delay; the stand-in's four plain
// words stay plain answers.
TEST(AdsCommandTest, TheScriptWordsReadAsSelectorVerbAndDelay) {
    // Rows for refused lines fill only the words and the flag; the remaining defaults are never
    // compared for them.
    struct Case {
        std::string words;
        bool valid = false;
        std::string verb = {};
        std::optional<AdsAgency> agency = {};
        std::optional<AdsType> type = {};
        std::optional<int> unit = {};
        std::optional<double> after = {};
        bool plain = false;
    };
    // The delay's bounds are covered from both sides: 0 and 86400 are accepted, while -1 and
    // 86400.5 are refused.
    const Case cases[] = {
        {"complete", true, "complete", {}, {}, {}, {}, true},
        {"none", true, "none", {}, {}, {}, {}, true},
        {"ready", true, "ready", {}, {}, {}, {}, false},
        {"close after 2.5", true, "close", {}, {}, {}, 2.5, false},
        {"fail after 86400", true, "fail", {}, {}, {}, 86400.0, false},
        {"Admob loadfail", true, "loadfail", AdsAgency::Admob, {}, {}, {}, false},
        {"Tapsell rewarded 1 fail after 0", true, "fail", AdsAgency::Tapsell, AdsType::rewarded, 1, 0.0, false},
        {"Appodeal interstitial cancel", true, "cancel", AdsAgency::Appodeal, AdsType::interstetial, {}, {}, false},
        {"random", true, "random", {}, {}, {}, {}, false},
        {"Admob random", false},
        {"ready after 2", false},
        {"maybe", false},
        {"", false},
        {"Deema complete", false},
        {"Admob video complete", false},
        {"Admob rewarded -1 complete", false},
        {"complete after -1", false},
        {"complete after soon", false},
        {"complete after 86400.5", false},
        {"complete after 1e9", false},
        {"Admob rewarded 0 1 complete", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.words + "'");
        std::string why;
        const std::optional<AdsCommand> command = AdsCommand::Parse(c.words, why);
        // A fatal check, because the comparisons below dereference the command; a mismatch ends
        // the test at that row.
        ASSERT_EQ(command.has_value(), c.valid);
        if (!c.valid) {
            EXPECT_NE(why.find("ads takes"), std::string::npos);
            continue;
        }
        EXPECT_EQ(command->VerbName(), c.verb);
        EXPECT_EQ(command->agency, c.agency);
        EXPECT_EQ(command->type, c.type);
        EXPECT_EQ(command->unit, c.unit);
        // Exact equality works here because 2.5, 86400 and 0 have exact binary forms.
        EXPECT_EQ(command->after, c.after);
        EXPECT_EQ(command->IsPlainAnswer(), c.plain);
    }
}

}  // namespace
}  // namespace game::test
