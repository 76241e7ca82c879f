/*
 * Checks the static Settings calls, which reach whatever store the current runtime's settings
 * module holds. One test compares the calls with the store behind them, the other runs them with
 * no module installed. In that case a call must be harmless: it logs a line, and a read gives its
 * default.
 */
#include "engine/core/Runtime.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SettingsModule.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SettingsTest, ForwardsToTheCurrentRuntimesStore) {
    Runtime runtime;
    // The module reference gives direct access to the store, so a value set through the static
    // call can be confirmed without relying on the static getter.
    SettingsModule& module = runtime.AddModule(std::make_unique<SettingsModule>(std::make_unique<MemorySettingsStore>()));

    Settings::SetInt("FirstTimePlaying", 1);
    Settings::SetFloat("Volume", 0.25f);
    Settings::SetString("Language", "Farsi");
    Settings::Save();
    EXPECT_EQ(module.store().GetInt("FirstTimePlaying", 0), 1);
    EXPECT_EQ(Settings::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(Settings::GetString("Language"), "Farsi");
    // Never written and read without a default of its own, so it gives 0.
    EXPECT_EQ(Settings::GetInt("TutorialStage"), 0);
    EXPECT_EQ(Settings::GetString("DailyRewardClaimedDate"), "");

    Settings::Write(SettingsStore::Batch().SetInt("TutorialStage", 3).SetString("Language", "English"));
    EXPECT_EQ(module.store().GetInt("TutorialStage", 0), 3);
    EXPECT_EQ(module.store().GetString("Language", ""), "English");

    Settings::DeleteKey("Volume");
    EXPECT_FALSE(Settings::HasKey("Volume"));
    Settings::DeleteAll();
    EXPECT_FALSE(Settings::HasKey("Language"));
}

TEST(SettingsTest, WithoutAStoreCallsAreLoggedAndGiveTheDefault) {
    Runtime runtime;
    Settings::SetInt("TutorialStage", 4);
    EXPECT_TRUE(runtime.LogContains("no settings store is installed; SetInt(\"TutorialStage\")"));
    EXPECT_EQ(Settings::GetInt("TutorialStage", 2), 2);
    EXPECT_EQ(Settings::GetFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(Settings::GetString("Language", "English"), "English");
    // The SetInt above was dropped and not remembered for later, so the key does not exist.
    EXPECT_FALSE(Settings::HasKey("TutorialStage"));
    Settings::DeleteAll();
    Settings::Write(SettingsStore::Batch().SetInt("TutorialStage", 4));
    Settings::Save();
    // Eight calls were made, and reads, writes, DeleteAll and Save log one line each.
    EXPECT_EQ(runtime.LogCount("no settings store is installed"), 8u);
}

}  // namespace
}  // namespace engine
