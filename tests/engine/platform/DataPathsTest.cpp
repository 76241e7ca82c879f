/*
 * Checks which folder save data goes to: the rule that turns environment values into a path, the
 * override given for a run, and the folder reported while a run is live. The last one depends on
 * installed modules, so its test nests runtimes and asks again as each comes and goes.
 */
#include "engine/platform/DataPaths.h"

#include "engine/core/Runtime.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/SettingsModule.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DataPathsTest, UserDataFolderFollowsTheXdgRules) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // A relative XDG path is not used: "relative/data" with home /home/ana gives
    // /home/ana/.local/share/coinpusher, while the absolute /srv/data is taken as it stands.
    const Case cases[] = {
        {"/srv/data", "/home/ana", "/srv/data/coinpusher"},
        {"", "/home/ana", "/home/ana/.local/share/coinpusher"},
        {"relative/data", "/home/ana", "/home/ana/.local/share/coinpusher"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataPaths::UserDataFolder(c.xdgDataHome, c.home), std::filesystem::path(c.expected)) << c.xdgDataHome;
    }
}

TEST(DataPathsTest, SaveDirOverridesTheUserDataFolder) {
    EXPECT_EQ(DataPaths::SaveFolder("/tmp/run-7"), std::filesystem::path("/tmp/run-7"));
    EXPECT_EQ(DataPaths::SaveFolder(), DataPaths::UserDataFolder());
}

TEST(DataPathsTest, TheCurrentSaveFolderIsTheOneThisRunHolds) {
    test::TempFolder folder;
    {
        Runtime runtime;
        EXPECT_FALSE(DataPaths::CurrentSaveFolder()) << "no settings store";
        runtime.AddModule(std::make_unique<SettingsModule>(std::make_unique<MemorySettingsStore>()));
        EXPECT_FALSE(DataPaths::CurrentSaveFolder()) << "settings in memory";
    }
    Runtime holder;
    holder.AddModule(std::make_unique<SettingsModule>(std::make_unique<SqliteSettingsStore>(folder.path())));
    EXPECT_EQ(DataPaths::CurrentSaveFolder(), folder.path());
    {
        // The inner runtime is the current one while it lives, and its store is refused the
        // folder, so no folder is reported. Once it ends, the outer holder is current again and
        // its folder comes back.
        Runtime second;
        second.AddModule(std::make_unique<SettingsModule>(std::make_unique<SqliteSettingsStore>(folder.path())));
        EXPECT_FALSE(DataPaths::CurrentSaveFolder()) << "the folder is the first run's";
    }
    EXPECT_EQ(DataPaths::CurrentSaveFolder(), folder.path());
}

}  // namespace
}  // namespace engine
