#include "engine/platform/SqliteSettingsStore.h"
#include "game/persistence/StoredState.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace app {
namespace {

constexpr int kRuns = 20;
constexpr double kLongestRunSeconds = 86400.0;
// Where the saver keeps the level and the experience (their places in its list of ints).
constexpr const char* kLevelKey = "PlayerPropertiesInt_3";
constexpr const char* kXpKey = "PlayerPropertiesInt_2";

// The real executable, headless with autoplay on `saves`; its log goes to `log`.
pid_t Spawn(const std::filesystem::path& saves, const std::filesystem::path& log, int seed, double seconds,
            const std::filesystem::path& dump = {}) {
    std::vector<std::string> arguments = {COINPUSHER_BINARY, "--headless", "--autoplay",
                                          "--seconds", std::to_string(seconds), "--seed", std::to_string(seed),
                                          "--save-dir", saves.string()};
    if (!dump.empty()) arguments.insert(arguments.end(), {"--dump-state", dump.string()});
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

std::string Contents(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// What the store holds between two runs: the level and experience, and whether every stored
// text of the table and the inventory reads back.
struct Stored {
    std::pair<int, int> progress;
    bool readable = true;
    std::size_t droppables = 0;
};

Stored Read(const std::filesystem::path& saves) {
    engine::SqliteSettingsStore store(saves);
    Stored stored;
    stored.progress = {store.GetInt(kLevelKey, 0), store.GetInt(kXpKey, 0)};
    const std::string droppables = store.GetString("ActiveDroppablesState", "");
    if (!droppables.empty()) {
        const auto records = game::StoredState::ReadDroppables(droppables, "ActiveDroppablesState");
        stored.readable = stored.readable && records.has_value();
        if (records) stored.droppables = records->size();
    }
    for (const char* key : {"ActiveCollectablesState", "InventoryData"}) {
        const std::string text = store.GetString(key, "");
        if (text.empty()) continue;
        const bool read = std::string_view(key) == "InventoryData"
                              ? game::StoredState::ReadInventory(text, key).has_value()
                              : game::StoredState::ReadCollectables(text, key).has_value();
        stored.readable = stored.readable && read;
    }
    return stored;
}

bool AnyMovedAside(const std::filesystem::path& saves) {
    for (const auto& entry : std::filesystem::directory_iterator(saves)) {
        if (entry.path().filename().string().find("corrupt") != std::string::npos) return true;
    }
    return false;
}

// Twenty times the game is killed at a random moment of play and started again on the same
// folder: every start reads a consistent state (nothing unreadable, nothing moved aside), and
// the player's progress (level, then experience) never goes back, as each start takes up
// what the last save wrote.
TEST(SigkillTest, KilledAtRandomMomentsTheGameAlwaysComesBackToAConsistentState) {
    engine::test::TempFolder saves;
    const std::filesystem::path logs = saves.path() / "logs";
    std::filesystem::create_directories(logs);
    std::mt19937 random(2026);
    // From the end of the start-up (about half a second here) to a few save periods of play.
    std::uniform_int_distribution<int> killAfterMs(400, 2200);
    Stored last;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const auto log = logs / ("run" + std::to_string(run) + ".txt");
        // As long a run as the command line allows: it must still be playing when it is killed,
        // however fast this machine plays it.
        const pid_t pid = Spawn(saves.path(), log, run, kLongestRunSeconds);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
        kill(pid, SIGKILL);
        const int status = Wait(pid);
        const std::string written = Contents(log);
        EXPECT_EQ(written.find("cannot be read"), std::string::npos) << written;
        EXPECT_TRUE(WIFSIGNALED(status)) << "the run ended before its kill: " << written;

        const Stored now = Read(saves.path());
        EXPECT_TRUE(now.readable);
        EXPECT_FALSE(AnyMovedAside(saves.path()));
        EXPECT_GE(now.progress, last.progress);
        last = now;
    }
    EXPECT_GT(last.droppables, 0u) << "some run lived long enough to save the table";

    // The last start plays on from there and ends normally.
    const auto dump = logs / "dump.json";
    const pid_t pid = Spawn(saves.path(), logs / "final.txt", kRuns, 8.0, dump);
    ASSERT_GT(pid, 0);
    const int status = Wait(pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << Contents(logs / "final.txt");
    const std::string text = Contents(dump);
    const auto level = text.find("\"PlayerLevel\": ");
    ASSERT_NE(level, std::string::npos);
    EXPECT_GE(std::stoi(text.substr(level + 15)), last.progress.first);
}

}  // namespace
}  // namespace app
