/*
 * Checks that PersianDigits::Of replaces the digits 0 to 9 wherever they stand and passes
 * everything else through, including digits that are already Persian and the empty string.
 */
#include "engine/text/PersianDigits.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

TEST(PersianDigitsTest, WesternDigitsBecomePersianAndTheRestStays) {
    struct Case {
        const char* given;
        const char* shown;
    };
    const Case cases[] = {
        {"", ""},
        {"0123456789", "۰۱۲۳۴۵۶۷۸۹"},
        {"سطح 15", "سطح ۱۵"},
        {"120/300", "۱۲۰/۳۰۰"},
        {"۱۲۳ and 4", "۱۲۳ and ۴"},
        {"no digits", "no digits"},
    };
    for (const Case& c : cases) EXPECT_EQ(PersianDigits::Of(c.given), c.shown) << c.given;
}

}  // namespace
}  // namespace engine::test
