// What building the game scene from data costs against building the same scene in code, and
// how long the game takes from process start to its first frame against the executable's
// start alone, in one run. `bench_scene load` runs the first alone, `bench_scene start` the
// second; `--data DIR` reads the game's data (and starts the game) from another folder.
#include "ProcessTimer.h"
#include "SceneCensus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"
#include "game/scenes/GameRuntime.h"
#include "game/scenes/MainGameScene.h"
#include "game/scenes/SceneCatalog.h"

#include "bench/common/Samples.h"

#include <fmt/format.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Each way of building runs this often, the two alternating so that a change of load on the
// machine falls on both; the medians are compared.
constexpr int kLoadRounds = 200;
constexpr int kStartRuns = 30;
constexpr std::uint32_t kSeed = 1;
// Building from data may cost at most this many times building in code.
constexpr double kMostLoaderOverhead = 2.0;

enum class Builder { Data, Code };

const char* NameOf(Builder builder) { return builder == Builder::Data ? "(a) data" : "(b) code"; }

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Fastest(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

// A build index no game scene uses: the asleep scene the baseline copies from.
constexpr int kOriginalScene = 90;

// A fresh runtime as every run of the game installs it; settings in memory, so the
// player's files are never touched and no disk write falls into the times.
//
// The baseline (b) makes the same objects in code, without reading data: a copy of the game
// scene, built from data once beforehand and kept asleep, is instantiated root by root. That
// allocates, constructs and fills every object and component and sets every reference, as a
// hand-written builder does, and it stays the scene the data describes whatever the data says.
class GameRuntimeFor {
public:
    GameRuntimeFor(Builder builder, const std::filesystem::path& dataDir) : runtime_(kSeed) {
        game::GameConfig config;
        config.dataDir = dataDir;
        config.inMemorySettings = true;
        config.seed = kSeed;
        game::GameRuntime::Install(runtime_, config);
        if (builder == Builder::Code) PrepareCopy();
    }

    // The load as a frame carries it out: the build, then every object wakes. Milliseconds.
    double LoadScene() {
        const auto start = Clock::now();
        runtime_.scenes().Load(game::SceneCatalog::kMainGame, engine::LoadSceneMode::Single, false);
        runtime_.scenes().ProcessRequests();
        return MillisecondsSince(start);
    }

    void UnloadScene() {
        runtime_.scenes().Unload(game::SceneCatalog::kMainGame);
        runtime_.scenes().ProcessRequests();
    }

    const engine::Scene* LoadedScene() { return runtime_.scenes().ByBuildIndex(game::SceneCatalog::kMainGame); }

private:
    void PrepareCopy() {
        engine::SceneSystem& scenes = runtime_.scenes();
        scenes.Register(kOriginalScene, "MainGameOriginal", [this](engine::Scene& scene) {
            game::MainGameScene::Build(scene);
            // Switched off before the build ends, so nothing of it ever wakes or runs.
            for (engine::GameObject* root : scene.GetRootGameObjects()) {
                originals_.push_back({root, root->activeSelf()});
                root->SetActive(false);
            }
        });
        scenes.Load(kOriginalScene, engine::LoadSceneMode::Additive, false);
        scenes.ProcessRequests();
        // Kept where no load of the game scene unloads it.
        for (const Original& original : originals_) engine::DontDestroyOnLoad(*original.root);
        scenes.Register(game::SceneCatalog::kMainGame, "MainGame", [this](engine::Scene&) {
            for (const Original& original : originals_) {
                engine::Instantiate(*original.root).SetActive(original.active);
            }
        });
    }

    struct Original {
        engine::GameObject* root;
        bool active;
    };

    engine::Runtime runtime_;
    std::vector<Original> originals_;
};

struct LoadTimes {
    // A fresh runtime with GameRuntime::Install, then the first load: the scene's files are
    // parsed in it.
    std::vector<double> installAndCold;
    std::vector<double> cold;
    // The second load in the same runtime: the files are parsed already.
    std::vector<double> warm;
};

void LoadRound(Builder builder, const std::filesystem::path& dataDir, LoadTimes& times) {
    const auto start = Clock::now();
    GameRuntimeFor game(builder, dataDir);
    const double cold = game.LoadScene();
    times.installAndCold.push_back(MillisecondsSince(start));
    times.cold.push_back(cold);
    game.UnloadScene();
    times.warm.push_back(game.LoadScene());
}

std::optional<bench::SceneCensus> CensusOf(Builder builder, const std::filesystem::path& dataDir, bool reload) {
    GameRuntimeFor game(builder, dataDir);
    game.LoadScene();
    if (reload) {
        game.UnloadScene();
        game.LoadScene();
    }
    const engine::Scene* scene = game.LoadedScene();
    if (!scene) return std::nullopt;
    return bench::SceneCensus::Of(*scene);
}

bool PrintDifferences(const bench::SceneCensus& a, const bench::SceneCensus& b, const char* aName, const char* bName) {
    const std::vector<std::string> differences = bench::SceneCensus::Differences(a, b, aName, bName);
    if (differences.empty()) return true;
    fmt::print(stderr, "bench_scene: {} and {} did not build the same scene:\n", aName, bName);
    for (const std::string& line : differences) fmt::print(stderr, "  {}\n", line);
    return false;
}

// The baseline is only worth timing when it builds what the data builds, on a first load and
// on a load from parsed files alike.
bool SameScenes(const std::filesystem::path& dataDir) {
    const auto data = CensusOf(Builder::Data, dataDir, false);
    const auto dataAgain = CensusOf(Builder::Data, dataDir, true);
    const auto code = CensusOf(Builder::Code, dataDir, false);
    if (!data || !dataAgain || !code) {
        fmt::print(stderr, "bench_scene: the MainGame scene did not load\n");
        return false;
    }
    if (!PrintDifferences(*data, *dataAgain, "(a) first load", "(a) second load")) return false;
    if (!PrintDifferences(*data, *code, NameOf(Builder::Data), NameOf(Builder::Code))) return false;
    fmt::print("(a) and (b) build the same scene: {} objects, {} components (types, fields, references and "
               "templates compared)\n",
               data->objects(), data->components());
    return true;
}

void PrintLoadRow(const char* what, const std::vector<double>& a, const std::vector<double>& b, bool target) {
    const double ratio = bench::Median(a) / bench::Median(b);
    fmt::print("{:<34} {:>8.3f} {:>8.3f} {:>8.3f} {:>8.3f} {:>7.2f} {}\n", what, bench::Median(a), Fastest(a), bench::Median(b),
               Fastest(b), ratio, target ? (ratio < kMostLoaderOverhead ? "ok" : "MISS") : "");
}

bool RunLoader(const std::filesystem::path& dataDir) {
    if (!SameScenes(dataDir)) return false;
    LoadTimes data;
    LoadTimes code;
    for (int round = 0; round < kLoadRounds; ++round) {
        LoadRound(Builder::Data, dataDir, data);
        LoadRound(Builder::Code, dataDir, code);
    }
    fmt::print("\nThe MainGame scene, {} rounds each: (a) from data as the game loads it, (b) the same objects "
               "built in code\n",
               kLoadRounds);
    fmt::print("{:<34} {:>8} {:>8} {:>8} {:>8} {:>7}\n", "ms", "(a) med", "(a) min", "(b) med", "(b) min", "a/b");
    PrintLoadRow("scene load, cold (parse included)", data.cold, code.cold, true);
    PrintLoadRow("scene load, warm (parsed already)", data.warm, code.warm, true);
    PrintLoadRow("fresh runtime + Install + cold", data.installAndCold, code.installAndCold, false);
    fmt::print("a/b by medians; target under {} for the scene load; a load is the build and the wake of every "
               "object, as a frame carries it out\n",
               kMostLoaderOverhead);
    return true;
}

struct StartTimes {
    std::vector<double> help;
    std::vector<double> game;
};

std::optional<StartTimes> TimeStarts(const std::vector<std::string>& help, const std::vector<std::string>& game) {
    // Once each untimed: the binary and the data into the page cache, the save folder made.
    if (!bench::ProcessTimer::Milliseconds(help) || !bench::ProcessTimer::Milliseconds(game)) return std::nullopt;
    StartTimes times;
    for (int run = 0; run < kStartRuns; ++run) {
        const auto helpTime = bench::ProcessTimer::Milliseconds(help);
        const auto gameTime = bench::ProcessTimer::Milliseconds(game);
        if (!helpTime || !gameTime) return std::nullopt;
        times.help.push_back(*helpTime);
        times.game.push_back(*gameTime);
    }
    return times;
}

bool RunStart(const std::filesystem::path& dataDir) {
    const std::string app = COINPUSHER_APP;
    // A save folder of the run's own, so the player's settings are never touched.
    const std::filesystem::path saves =
        std::filesystem::temp_directory_path() / fmt::format("bench_scene-saves-{}", getpid());
    std::filesystem::create_directories(saves);
    const std::vector<std::string> help{app, "--help"};
    const std::vector<std::string> game{app,      "--headless",   "--seconds", "0",
                                        "--data", dataDir.string(), "--save-dir", saves.string()};
    const std::optional<StartTimes> times = TimeStarts(help, game);
    std::error_code ignored;
    std::filesystem::remove_all(saves, ignored);
    if (!times) return false;
    const double helpMs = bench::Median(times->help);
    const double gameMs = bench::Median(times->game);
    fmt::print("\nProcess start to the first game frame, headless, median of {} runs (wall clock, exit included)\n",
               kStartRuns);
    fmt::print("{:<42} {:>8} {:>8}\n", "", "med ms", "min ms");
    fmt::print("{:<42} {:>8.2f} {:>8.2f}\n", "coinpusher --help (process start only)", helpMs, Fastest(times->help));
    fmt::print("{:<42} {:>8.2f} {:>8.2f}\n", "coinpusher --headless --seconds 0", gameMs, Fastest(times->game));
    fmt::print("game / process start: {:.2f}; the game's own start: {:.2f} ms\n", gameMs / helpMs, gameMs - helpMs);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // As the game runs: only warnings and errors reach the log, on standard error, so the
    // tables stay on standard output.
    spdlog::set_default_logger(spdlog::stderr_color_mt("bench_scene"));
    spdlog::set_level(spdlog::level::warn);
    std::filesystem::path dataDir = COINPUSHER_DATA_DIR;
    std::string_view which;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--data" && i + 1 < argc) {
            dataDir = std::filesystem::absolute(argv[++i]);
        } else if (argument == "load" || argument == "start") {
            which = argument;
        } else {
            fmt::print(stderr, "usage: bench_scene [--data DIR] [load|start]\n");
            return 2;
        }
    }
    if ((which.empty() || which == "load") && !RunLoader(dataDir)) return 1;
    if ((which.empty() || which == "start") && !RunStart(dataDir)) return 1;
    return 0;
}
