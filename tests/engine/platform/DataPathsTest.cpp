#include "engine/platform/DataPaths.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DataPathsTest, UserDataFolderFollowsTheXdgRules) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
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

}  // namespace
}  // namespace engine
