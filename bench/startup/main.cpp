// How long a headless start takes to the first frame of the game scene, from the loading
// scene through every start-up step, against the game scene built directly with its table
// (the start before the loading scene existed). Both start as a process does: a fresh
// runtime with everything installed, on a fresh save folder with the real settings file.
#include "engine/core/Runtime.h"
#include "game/scenes/GameSession.h"

#include "bench/common/Samples.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 7;
constexpr float kFrame = 1.0f / 60.0f;
// Far more game time than a first start takes; a start that needs it has failed.
constexpr int kMostFrames = 60 * 60;

struct Start {
    double milliseconds = 0.0;
    int frames = 0;
};

std::filesystem::path FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "coinpusher-bench-startup-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

game::GameConfig Config(const std::filesystem::path& saves) {
    game::GameConfig config;
    config.dataDir = COINPUSHER_DATA_DIR;
    config.saveDir = saves;
    config.accountAnswer = game::AccountStatus::Guest;
    config.answerPanels = true;
    return config;
}

// From nothing to the end of the first frame in which the game scene plays.
Start Through(bool loadingScene) {
    const std::filesystem::path saves = FreshFolder();
    const auto begin = Clock::now();
    Start start;
    {
        game::GameSession session(Config(saves));
        if (loadingScene) {
            session.Start();
            while (!session.Playing() && start.frames < kMostFrames) {
                session.Frame(kFrame);
                ++start.frames;
            }
        } else {
            session.StartAtGameScene();
            ++start.frames;
        }
        session.Frame(kFrame);
        ++start.frames;
        start.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        if (!session.Playing()) start.frames = -1;
    }
    std::filesystem::remove_all(saves);
    return start;
}

}  // namespace

int main() {
    // The direct build has no saver (it lives in the loading scene), which the log would say.
    spdlog::set_level(spdlog::level::err);
    // Once each untimed: the data files into the page cache.
    Through(true);
    Through(false);
    std::vector<double> loading;
    std::vector<double> direct;
    Start full;
    Start alone;
    for (int round = 0; round < kRounds; ++round) {
        full = Through(true);
        alone = Through(false);
        if (full.frames < 0 || alone.frames < 0) {
            fmt::print(stderr, "bench_startup: a start did not reach the game scene\n");
            return 1;
        }
        loading.push_back(full.milliseconds);
        direct.push_back(alone.milliseconds);
    }
    fmt::print("Headless start to the first game-scene frame, {} rounds, medians (ms)\n", kRounds);
    fmt::print("(a) from the loading scene, every step ({:>3} frames) {:>9.2f}\n", full.frames, bench::Median(loading));
    fmt::print("(b) the game scene built directly   ({:>3} frames) {:>9.2f}\n", alone.frames, bench::Median(direct));
    fmt::print("a/b {:.2f}\n", bench::Median(loading) / bench::Median(direct));
    return 0;
}
