/*
 * Plays the game scene on autoplay for a given simulated time, without pacing frames to real time,
 * and reports how the table and the process hold up. Run steps one session frame by frame,
 * sampling active objects and resident memory on the way, and reads the won, lost and dropped
 * totals from the session's state dump once the last frame is done. Print only formats the
 * finished report.
 */
#include "GameSoak.h"

#include "game/scenes/GameSession.h"
#include "game/table/ObjectPooler.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>

namespace bench {
namespace {

// The headless runner's frame.
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kFramesPerMinute = 3600;

// The process's resident memory from /proc/self/statm (its second field, in pages).
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    // The first field is read just to reach the second; if either can't be read, the figure is 0.
    if (!(statm >> size >> resident)) return 0.0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

int ActiveObjects() {
    const game::SharedDroppableDataList& list = *game::ObjectPooler::RuntimeDroppableData;
    return list ? static_cast<int>(list->size()) : 0;
}

int SumOf(const nlohmann::ordered_json& byKind) {
    int sum = 0;
    for (const auto& [kind, count] : byKind.items()) {
        if (count.is_number_integer()) sum += count.get<int>();
    }
    return sum;
}

void ReadTotals(const nlohmann::ordered_json& dump, SoakReport& report) {
    // A missing section comes back as null, fails is_object and leaves its totals at the report's
    // defaults.
    const auto& table = dump.value("table", nlohmann::ordered_json());
    const auto& drop = dump.value("coinDrop", nlohmann::ordered_json());
    if (table.is_object()) {
        report.wonFront = SumOf(table.value("won", nlohmann::ordered_json::object()));
        report.lostSides = SumOf(table.value("lost", nlohmann::ordered_json::object()));
    }
    if (drop.is_object()) {
        report.coinsDropped = drop.value("coinsDropped", 0);
        report.noCoinDialogues = drop.value("noCoinDialogues", 0);
    }
}

}  // namespace

SoakReport GameSoak::Run(const std::filesystem::path& dataDir, double seconds, std::uint32_t seed) {
    SoakReport report;
    const auto started = std::chrono::steady_clock::now();
    game::GameConfig config;
    config.dataDir = dataDir;
    config.inMemorySettings = true;
    config.seed = seed;
    game::GameSession session(config);
    session.StartAtGameScene();
    session.SetAutoplay(true);
    // Rounded because the float 1/60 is slightly too large: 60 s divides to about 3599.9998, which
    // truncation would turn into 3599 frames, losing the minute's row.
    const auto frames = static_cast<long long>(std::llround(seconds / kFrameSeconds));
    for (long long frame = 1; frame <= frames; ++frame) {
        session.Frame(kFrameSeconds);
        // Sampling starts at frame 3601, whose count seeds both extremes; a 60 s run never gets
        // here, and Print then leaves the range out.
        if (frame > kFramesPerMinute) {
            const int active = ActiveObjects();
            report.minActive = report.pastFirstMinute ? std::min(report.minActive, active) : active;
            report.maxActive = report.pastFirstMinute ? std::max(report.maxActive, active) : active;
            report.pastFirstMinute = true;
        }
        // Whole minutes alone get a row: 90 s is 5400 frames, so one row, at frame 3600.
        if (frame % kFramesPerMinute == 0) {
            report.minutes.push_back({static_cast<int>(frame / kFramesPerMinute), ActiveObjects(), ResidentMegabytes()});
        }
    }
    // Taken before the state dump, so the wall time covers session set-up and frames but not the
    // dump.
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    report.simulatedSeconds = static_cast<double>(frames) * kFrameSeconds;
    ReadTotals(session.StateDump(), report);
    return report;
}

void GameSoak::Print(const SoakReport& report) {
    fmt::print("\nAutoplay, {:.0f} simulated s in frames of 1/60 s\n", report.simulatedSeconds);
    // The floor of 1e-9 keeps the division defined when no frame was simulated.
    fmt::print("wall {:.1f} s ({:.3f} s per simulated s); coins dropped {}, won over the front {}, lost over the sides {}; "
               "out-of-coins dialogues {}\n",
               report.wallSeconds, report.wallSeconds / std::max(report.simulatedSeconds, 1e-9), report.coinsDropped,
               report.wonFront, report.lostSides, report.noCoinDialogues);
    if (report.pastFirstMinute) {
        fmt::print("active objects after the first minute: min {}, max {}\n", report.minActive, report.maxActive);
    }
    fmt::print("{:>6} {:>7} {:>12}\n", "minute", "active", "resident MB");
    for (const SoakMinute& minute : report.minutes) {
        fmt::print("{:>6} {:>7} {:>12.1f}\n", minute.minute, minute.activeObjects, minute.residentMb);
    }
}

}  // namespace bench
