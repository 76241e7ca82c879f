// The whole game against the bare physics worlds on the game's own table, and a long
// autoplayed game, in one run. `bench_table worlds` runs the three worlds alone,
// `bench_table a` (or b, c) one world (for profiling), `bench_table soak [seconds]` the
// autoplayed game alone (600 simulated seconds by default).
#include "BareTableWorld.h"
#include "GameSoak.h"
#include "GameTableLayout.h"
#include "GameTableWorld.h"
#include "StockTableWorld.h"
#include "TableScenario.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

constexpr std::uint32_t kSeed = 7;
constexpr int kPrizes = 5;
// Each world runs this often and keeps its fastest times: the simulation is the same each
// time (same seed, same inputs); only the load on the machine differs.
constexpr int kRounds = 2;
constexpr double kSoakSeconds = 600.0;
// The command line's default seed: the soak plays the game `coinpusher --headless
// --autoplay` plays.
constexpr std::uint32_t kSoakSeed = 1;
// The whole game's step against the others' at the same coin count, by median.
constexpr double kMostOfStock = 0.4;
constexpr double kMostOfBare = 1.25;
// A table that wins coins about as fast as they fall never reaches the highest count: a
// fill gives up after this long (simulated seconds) and measures what is there.
constexpr float kMaxFillSeconds = 90.0f;
// Two windows compare when their tables held about as many coins: a table that wins coins
// faster never reaches the higher counts, and fewer coins cost less.
constexpr double kComparableShare = 0.05;

struct Reports {
    std::optional<bench::ScenarioReport> stock;
    std::optional<bench::ScenarioReport> bare;
    std::optional<bench::ScenarioReport> game;
    std::optional<bench::GameTableReport> gameExtras;
};

void KeepFastest(std::optional<bench::ScenarioReport>& best, const bench::ScenarioReport& run) {
    if (!best) {
        best = run;
        return;
    }
    for (std::size_t w = 0; w < best->windows.size() && w < run.windows.size(); ++w) {
        best->windows[w].medianMs = std::min(best->windows[w].medianMs, run.windows[w].medianMs);
        best->windows[w].p99Ms = std::min(best->windows[w].p99Ms, run.windows[w].p99Ms);
    }
    best->wallSeconds = std::min(best->wallSeconds, run.wallSeconds);
}

void RunInto(std::optional<bench::ScenarioReport>& best, bench::TableWorld& world, const bench::TableLayout& layout) {
    bench::ScenarioOptions options;
    options.seed = kSeed;
    options.maxFillSeconds = kMaxFillSeconds;
    const bench::ScenarioReport run = bench::RunTableScenario(world, layout, options);
    fmt::print("ran {} in {:.1f} s\n", run.world, run.wallSeconds);
    KeepFastest(best, run);
}

void RunGame(const bench::TableLayout& layout, Reports& reports) {
    try {
        bench::GameTableWorld game(layout, COINPUSHER_DATA_DIR, kSeed, kPrizes);
        RunInto(reports.game, game, layout);
        reports.gameExtras = game.Report();
    } catch (const std::exception& error) {
        fmt::print(stderr, "bench_table: world (a) cannot run: {}\n", error.what());
    }
}

void PrintLayout(const bench::TableLayout& layout) {
    const std::vector<std::string> differences = bench::GameTableLayout::Differences(layout, bench::TableLayout{});
    if (differences.empty()) {
        fmt::print("The game's table, coin and pusher match bench/physics' table.\n");
        return;
    }
    fmt::print("The game's table differs from bench/physics' table in (game's value, bench/physics' in brackets):\n");
    for (const std::string& line : differences) fmt::print("  {}\n", line);
}

bool Comparable(const bench::StepTimes& a, const bench::StepTimes& b) {
    return std::abs(a.coinsOnTable - b.coinsOnTable) <= kComparableShare * a.targetCoins;
}

std::string Verdict(const bench::StepTimes& game, const bench::StepTimes& other, double most) {
    const double ratio = game.medianMs / other.medianMs;
    if (!Comparable(game, other)) return fmt::format("{:.3f} n/a", ratio);
    return fmt::format("{:.3f} {}", ratio, ratio <= most ? "ok" : "MISS");
}

void PrintTargets(const Reports& reports) {
    const auto& bare = reports.bare->windows;
    const auto& stock = reports.stock->windows;
    fmt::print("\nTargets by median step: (a) <= {} x (c), (a) <= {} x (b)\n", kMostOfStock, kMostOfBare);
    fmt::print("{:>6} {:>11} {:>9} {:>9} {:>9} {:>12} {:>12}\n", "target", "coins a/b/c", "(a) ms", "(b) ms", "(c) ms",
               "(a)/(c)", "(a)/(b)");
    const auto& game = reports.game->windows;
    for (std::size_t w = 0; w < game.size() && w < bare.size() && w < stock.size(); ++w) {
        const bench::StepTimes& window = game[w];
        const std::string coins = fmt::format("{}/{}/{}", window.coinsOnTable, bare[w].coinsOnTable, stock[w].coinsOnTable);
        fmt::print("{:>6} {:>11} {:>9.3f} {:>9.3f} {:>9.3f} {:>12} {:>12}\n", window.targetCoins, coins, window.medianMs,
                   bare[w].medianMs, stock[w].medianMs, Verdict(window, stock[w], kMostOfStock),
                   Verdict(window, bare[w], kMostOfBare));
    }
    fmt::print("n/a: the two tables held coin counts more than {:.0f}% of the target apart\n", 100.0 * kComparableShare);
}

void PrintGameExtras(const bench::GameTableReport& report) {
    fmt::print("\nWorld (a) besides the scenario's coins\n");
    fmt::print("prizes placed {}, left at the end {}; taps refused {}; steps paused {}; game-dropped objects at most {} "
               "at once; the game counted {} won over the front, {} lost over the sides\n",
               report.prizesPlaced, report.prizesLeft, report.refusedTaps, report.pausedSteps, report.mostGameDropped,
               report.gameWon, report.gameLost);
}

void Print(const Reports& reports) {
    std::vector<bench::ScenarioReport> worlds;
    for (const auto* report : {&reports.stock, &reports.bare, &reports.game}) {
        if (*report) worlds.push_back(**report);
    }
    if (worlds.empty()) return;
    fmt::print("\nFastest of {} runs of each world\n", kRounds);
    bench::PrintReports(worlds, 0);
    if (reports.game && reports.bare && reports.stock) PrintTargets(reports);
    if (reports.gameExtras) PrintGameExtras(*reports.gameExtras);
}

// `which` is "a", "b", "c" or empty for all three.
int RunWorlds(const bench::TableLayout& layout, std::string_view which) {
    const auto wanted = [which](std::string_view world) { return which.empty() || which == world; };
    Reports reports;
    // The stock world first, before any of ours has set Bullet's process-wide variables, as
    // in bench/physics.
    for (int round = 0; round < kRounds && wanted("c"); ++round) {
        bench::StockTableWorld stock(layout);
        RunInto(reports.stock, stock, layout);
    }
    // Alternating, so that a change of load on the machine falls on both.
    for (int round = 0; round < kRounds; ++round) {
        if (wanted("b")) {
            bench::BareTableWorld bare(layout);
            RunInto(reports.bare, bare, layout);
        }
        if (wanted("a")) RunGame(layout, reports);
    }
    Print(reports);
    return wanted("a") && !reports.game ? 1 : 0;
}

bool IsWorld(std::string_view mode) { return mode == "a" || mode == "b" || mode == "c"; }

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (!mode.empty() && mode != "worlds" && mode != "soak" && !IsWorld(mode)) {
        fmt::print(stderr, "usage: bench_table [worlds | a | b | c | soak [seconds]]\n");
        return 2;
    }
    int status = 0;
    if (mode != "soak") {
        const bench::TableLayout layout = bench::GameTableLayout::Load(COINPUSHER_DATA_DIR);
        PrintLayout(layout);
        status = RunWorlds(layout, IsWorld(mode) ? mode : "");
    }
    if (mode.empty() || mode == "soak") {
        const double seconds = argc > 2 ? std::strtod(argv[2], nullptr) : kSoakSeconds;
        if (!(seconds > 0.0)) {
            fmt::print(stderr, "bench_table: the soak needs a positive number of seconds, not '{}'\n", argv[2]);
            return 2;
        }
        bench::GameSoak::Print(bench::GameSoak::Run(COINPUSHER_DATA_DIR, seconds, kSoakSeed));
    }
    return status;
}
