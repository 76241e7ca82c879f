#include "app/HeadlessRunner.h"

#include "engine/core/Runtime.h"
#include "game/scenes/GameSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace app {
namespace {

game::GameConfig TestConfig() {
    game::GameConfig config;
    config.dataDir = COINPUSHER_DATA_DIR;
    config.inMemorySettings = true;
    return config;
}

TEST(HeadlessRunTest, AShortRunDumpsTimeFramesScenesAndTheInitialPlayerVariables) {
    auto path = std::filesystem::temp_directory_path() / "coinpusher_headless_dump.json";
    LaunchOptions options;
    options.headless = true;
    options.seconds = 3.0;
    options.dumpStatePath = path.string();
    game::GameSession session(TestConfig());
    ASSERT_EQ(HeadlessRunner(session, options, std::nullopt).Run(), 0);

    std::ifstream file(path);
    auto dump = nlohmann::json::parse(file);
    EXPECT_NEAR(dump["time"].get<double>(), 3.0, 1e-3);
    EXPECT_GE(dump["frame"].get<int>(), 180);
    EXPECT_EQ(dump["scenes"], nlohmann::json::array({"MainGame"}));
    const auto& variables = dump["variables"];
    for (const char* name : {"PlayerCoins", "PlayerGems", "PlayerXp", "PlayerLevel", "CurrentLevelXpCapacity",
                             "PlayerScore", "GamePlayPause", "JackpotFilledValue", "JackpotRequierdAmountToUnlock"}) {
        EXPECT_TRUE(variables.contains(name)) << name;
    }
    EXPECT_EQ(variables["GamePlayPause"], false);
    std::filesystem::remove(path);
}

TEST(HeadlessRunTest, AScriptRunsItsCommandsAtTheirTimes) {
    std::string error;
    auto script = Script::Parse("wait 1\nbackground\nforeground\nwait 0.5\n", error);
    ASSERT_TRUE(script) << error;
    LaunchOptions options;
    options.headless = true;
    game::GameSession session(TestConfig());
    ASSERT_EQ(HeadlessRunner(session, options, std::move(script)).Run(), 0);
    EXPECT_NEAR(session.runtime().time().time, 1.5, 0.02);
}

}  // namespace
}  // namespace app
