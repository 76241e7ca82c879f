/*
 * Checks how a date kept in the settings is read back and how the time between two dates is
 * counted, and then how the daily rewards cope with bad data. The fixture gives each test its own
 * runtime with settings held in memory, so the tests share no keys, and a fixed now to compare
 * with.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SettingsModule.h"
#include "game/progression/DailyRewardManager.h"
#include "game/progression/StoredDate.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>

namespace game::test {
namespace {

constexpr const char* kKey = "SomeDate";

class StoredDateTest : public ::testing::Test {
protected:
    StoredDateTest() {
        runtime.AddModule(std::make_unique<engine::SettingsModule>(std::make_unique<engine::MemorySettingsStore>()));
    }
    engine::Runtime runtime;
    const DateTime now = *DateTime::Parse("2026-03-01T09:00:00Z");
};

struct ReadCase {
    std::optional<const char*> stored;
    std::optional<const char*> read;
    // What the key holds after the read.
    std::optional<const char*> after;
};

TEST_F(StoredDateTest, WhatCannotBeReadIsAbsentAndADateAfterNowCountsAsNowAndIsStoredAgain) {
    // The last two rows are both later than now but end differently: the year 9999 counts as
    // unreadable and stays in the key, while tomorrow is read as now and the key is rewritten.
    // Unreadable text is left as it was.
    const ReadCase cases[] = {
        {std::nullopt, std::nullopt, std::nullopt},
        {"2026-02-28T09:00:00Z", "2026-02-28T09:00:00Z", "2026-02-28T09:00:00Z"},
        {"3/1/2026 9:00:00 AM", std::nullopt, "3/1/2026 9:00:00 AM"},
        {"", std::nullopt, ""},
        {"9999-12-31T23:59:59Z", std::nullopt, "9999-12-31T23:59:59Z"},
        {"2026-03-02T09:00:00Z", "2026-03-01T09:00:00Z", "2026-03-01T09:00:00Z"},
    };
    for (const ReadCase& c : cases) {
        // Clears what the row before left, so that the absent case really is absent.
        engine::Settings::DeleteKey(kKey);
        if (c.stored) engine::Settings::SetString(kKey, *c.stored);
        const std::optional<DateTime> read = StoredDate::Read(kKey, now);
        // Compared as strings because two optionals of const char* would compare addresses, not
        // text.
        EXPECT_EQ(read ? std::optional<std::string>(read->ToText()) : std::nullopt,
                  c.read ? std::optional<std::string>(*c.read) : std::nullopt)
            << c.stored.value_or("(absent)");
        EXPECT_EQ(engine::Settings::HasKey(kKey), c.after.has_value());
        if (c.after) {
            EXPECT_EQ(engine::Settings::GetString(kKey), *c.after);
        }
    }
}

TEST_F(StoredDateTest, SpansAreWholeSecondsNeverNegativeAndNeverOverflow) {
    const DateTime far = *DateTime::Parse("1700-01-01T00:00:00Z");
    const DateTime later = *DateTime::Parse("2250-01-01T00:00:00Z");
    // 2.999 s counts as 2: the fraction is dropped, not rounded.
    EXPECT_EQ(StoredDate::SecondsBetween(now, DateTime{now.value + std::chrono::milliseconds(2999)}), 2);
    // The end lies before the start, which gives 0 instead of a negative span.
    EXPECT_EQ(StoredDate::SecondsBetween(now, far), 0);
    // 550 years are about 17 thousand million seconds, too many for a 32-bit int, and in
    // nanoseconds too many for 64 bits as well. The bound leaves out leap days, so the real span
    // is larger.
    EXPECT_GT(StoredDate::SecondsBetween(far, later), 550LL * 365 * 24 * 60 * 60);
}

// A day's set from bad data still gives one reward of at least 1, or none from an empty pool.
TEST_F(StoredDateTest, BadDailyDataIsALineAndASafeSet) {
    DailyRewardManager& daily = engine::GameObject::Create("Daily").AddComponent<DailyRewardManager>();
    daily._rewardsCount = 0;
    daily._dailyRewards = {{-4, DailyRewardType::coins}};
    // The set is rebuilt only by this call, so it follows each change to the pool. A count of 0
    // still gives one reward, and the worth of -4 is raised to 1.
    daily.GenerateRewards();
    ASSERT_EQ(daily.Rewards().size(), 1u);
    EXPECT_EQ(daily.Roll(false).Value, 1);
    daily._dailyRewards.clear();
    daily.GenerateRewards();
    EXPECT_TRUE(daily.Rewards().empty());
    daily.CollectTheReward();
    EXPECT_FALSE(engine::Settings::HasKey(DailyRewardManager::kClaimedDateKey)) << "nothing shown, nothing claimed";
}

}  // namespace
}  // namespace game::test
