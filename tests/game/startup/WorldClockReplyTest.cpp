/*
 * Gives reply texts to ParseWorldClockReply and checks the time it reads or its refusal. Read
 * wraps a date in a small JSON reply and folds both outcomes into one string, so an unexpected
 * refusal shows its reason in the failed comparison. The second test passes whole bodies instead,
 * since many of them are not a reply of that shape at all.
 */
#include "game/startup/WorldClockReply.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

std::string Read(const std::string& currentDateTime) {
    std::string error;
    // The date is spliced in without escaping, so it must not hold quotes or backslashes.
    const auto time = ParseWorldClockReply(R"({"$id":"1","currentDateTime":")" + currentDateTime + R"("})", error);
    return time ? time->ToText() : "none: " + error;
}

// The wall clock as written, seconds 0, whatever zone mark follows the minutes.
TEST(WorldClockReplyTest, TheDateAndTimeAreReadAsWrittenWithTheZoneMarkDropped) {
    // Single-digit parts, as in 2021-3-4T7:05, are accepted and come out padded with zeros.
    const std::pair<const char*, const char*> cases[] = {
        {"2021-03-04T23:59-05:00", "2021-03-04T23:59:00Z"},
        {"2021-03-04T23:59", "2021-03-04T23:59:00Z"},
        {"2021-03-04T23:59Z", "2021-03-04T23:59:00Z"},
        {"2021-03-04T23:59+03:30", "2021-03-04T23:59:00Z"},
        {"2021-03-04T23:59+0330", "2021-03-04T23:59:00Z"},
        {"2021-03-04T23:59:41.123456+01:00", "2021-03-04T23:59:00Z"},
        {"2024-02-29T07:05:00Z", "2024-02-29T07:05:00Z"},
        {"2021-3-4T7:05", "2021-03-04T07:05:00Z"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Read(text), expected) << text;
}

TEST(WorldClockReplyTest, AnythingElseIsRefusedWithAReason) {
    // 29 February 5236 is a real date, since 5236 is a leap year, yet it is refused, as is the
    // last minute before 1970. The final body breaks off inside its string.
    const char* replies[] = {
        "",
        "<html><body>502 Bad Gateway</body></html>",
        "[1, 2, 3]",
        R"({"currentDateTime": 1614902340})",
        R"({"utc_datetime": "2021-03-04T23:59:00Z"})",
        R"({"currentDateTime": "2021-02-30T10:00"})",
        R"({"currentDateTime": "2021-03-04T24:00"})",
        R"({"currentDateTime": "2021-03-04 23:59"})",
        R"({"currentDateTime": "2021-03-04T23:59 "})",
        R"({"currentDateTime": "2021-03-04T23:59-05:00junk"})",
        R"({"currentDateTime": "+2021-03-04T23:59"})",
        R"({"currentDateTime": ""})",
        R"({"currentDateTime": "5236-02-29T07:05"})",
        R"({"currentDateTime": "1969-12-31T23:59"})",
        "{\"currentDateTime\": \"2021-03-04T23:59",
    };
    for (const char* reply : replies) {
        // Fresh for each reply, so a reason left by the previous one cannot satisfy the check
        // below.
        std::string error;
        EXPECT_FALSE(ParseWorldClockReply(reply, error)) << reply;
        EXPECT_FALSE(error.empty()) << reply;
    }
}

}  // namespace
}  // namespace game
