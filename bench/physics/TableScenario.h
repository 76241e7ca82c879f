#pragma once

#include "TableLayout.h"
#include "TableWorld.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct ScenarioOptions {
    // Step times are measured with about this many coins on the table, in this order.
    std::vector<int> coinCounts{100, 150, 250};
    int measureSteps = 500;
    // While measuring. Filling drops faster: at 2 a second the pusher wins about as many
    // as fall, and the table levels off near 220 coins.
    float dropsPerSecond = 2.0f;
    float fillDropsPerSecond = 4.0f;
    // Filling gives up after this long (simulated seconds) and measures what is there.
    float maxFillSeconds = 240.0f;
    float restSeconds = 5.0f;
    // Whether the plate keeps running after the last drop, while the pile is watched.
    bool pusherRunsAtRest = false;
    std::uint32_t seed = 7;
};

struct StepTimes {
    int targetCoins = 0;
    int coinsOnTable = 0;  // at the end of the window
    int steps = 0;
    double medianMs = 0.0;
    double p99Ms = 0.0;
    // Share of the coins on the table that were asleep, over the window's steps.
    double asleepShare = 0.0;
};

// The depth probe's findings over a whole run (units inside the table, a wall or the plate).
struct DepthReport {
    // A coin in its first seconds after the drop; a coin slower than a crawl after that; any
    // other coin (shoved, carried, knocked).
    double deepestLanding = 0.0;
    double deepestSettled = 0.0;
    double deepestMoving = 0.0;
    // Coins whose landing went deeper than a landing may, and steps of a settled coin deeper
    // than a settled one may.
    int deepLandings = 0;
    int deepSettledSteps = 0;
};

struct ScenarioReport {
    std::string world;
    std::vector<StepTimes> windows;
    int dropped = 0;
    int wonFront = 0;
    int lostSides = 0;
    // Coins whose centre went below the table's top while over it, or into the pusher, or
    // out through a side wall: each one is counted once.
    int sunkIntoTable = 0;
    int insidePusher = 0;
    int throughWalls = 0;
    // Coins that, after landing, were thrown above the drop height: a pile exploding.
    int flung = 0;
    DepthReport depth;
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;
    // After the last drop, the pusher stopped and `restSeconds` of settling.
    int restCoins = 0;
    double restMeanSpeed = 0.0;
    double restMaxSpeed = 0.0;
    double restSleepingShare = 0.0;
    // The same, of the coins away from the plate (farther from it than a coin's radius).
    int restCoinsAway = 0;
    double restMeanSpeedAway = 0.0;
    double restSleepingShareAway = 0.0;
    bool pusherRanAtRest = false;
};

// Fills the table at `fillDropsPerSecond` with the pusher running until each count is reached,
// measures the step times there (drops go on while the count is below the target), then
// stops dropping (and the pusher, unless told to run on) and watches the pile settle. Every
// step, every coin is measured by the depth probe.
ScenarioReport RunTableScenario(TableWorld& world, const TableLayout& layout, const ScenarioOptions& options);

// Prints the reports as one table, with each world's step times as a ratio of those of
// `baseline` (an index into `reports`) measured in the same run.
void PrintReports(const std::vector<ScenarioReport>& reports, std::size_t baseline);

// The exponent k of the best fit of median step time ~ coins^k over a report's windows.
double GrowthExponent(const ScenarioReport& report);

}  // namespace bench
