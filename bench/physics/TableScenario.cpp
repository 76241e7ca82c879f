/*
 * Plays one scripted run on a table world and reports its speed and the quality of its physics.
 * For each target count Run fills the table and times a window of steps, then lets the pile rest
 * and looks at what still moves. Each of these phases goes through Advance, which drops a coin,
 * moves the plate, steps the world and inspects the coins in that order. The counts Inspect leaves
 * behind steer the drops of the next step. The free functions at the end fit and print the
 * finished reports.
 */
#include "TableScenario.h"

#include "DepthProbe.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include <time.h>

namespace bench {
namespace {

// A coin is landing for this long after its drop (seconds): it falls for about 0.8 s.
constexpr double kLandingSeconds = 1.5;
// Slower than this (units per second) a coin that has landed counts as settled.
constexpr float kSettledSpeed = 0.1f;
// What the probe allows (units): a landing may dip half a coin's thickness, a settled coin a
// quarter.
constexpr float kLandingDepth = 0.04f;
constexpr float kSettledDepth = 0.02f;

// The processor time this thread has used (milliseconds): a step's cost without the time the
// machine's other programs take from it (builds running beside the benchmark).
double ThreadMilliseconds() {
    timespec now{};
    // This clock counts the calling thread only; work a world gave to other threads would not show
    // in the step times.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return 1e3 * static_cast<double>(now.tv_sec) + 1e-6 * static_cast<double>(now.tv_nsec);
}

// The flags stay set once raised, so each kind of trouble is counted once per coin however many
// steps it lasts.
struct LiveCoin {
    int handle;
    double droppedAt;
    bool deepLanding = false;
    bool sunk = false;
    bool inPusher = false;
    bool throughWall = false;
    bool flung = false;
};

// The plate's stroke: forward (towards lower z), rest, back, rest.
class PusherSchedule {
public:
    explicit PusherSchedule(const TableLayout& layout) : layout_(layout) {}

    // The plate's z after `time` seconds of running, and whether it moves at that moment.
    float ZAt(double time, bool& moving) const {
        // With a stroke of 2 at 1.2 units per second and rests of 0.5 s, travel is 1.667 s and the
        // period 4.333 s. At time 3 the plate has been going back for 0.833 s, so z is 4.5 - 2 + 1
        // = 3.5.
        const double travel = layout_.pusherStroke / layout_.pusherSpeed;
        const double period = 2.0 * (travel + layout_.pusherRest);
        const double t = std::fmod(time, period);
        moving = true;
        if (t < travel) return layout_.pusherRestZ - static_cast<float>(t) * layout_.pusherSpeed;
        if (t < travel + layout_.pusherRest) {
            moving = false;
            return layout_.pusherRestZ - layout_.pusherStroke;
        }
        if (t < 2.0 * travel + layout_.pusherRest) {
            const double back = t - travel - layout_.pusherRest;
            return layout_.pusherRestZ - layout_.pusherStroke + static_cast<float>(back) * layout_.pusherSpeed;
        }
        moving = false;
        return layout_.pusherRestZ;
    }

private:
    const TableLayout& layout_;
};

// The state of one run. World, layout and options are held by reference and must outlive it.
class Run {
public:
    Run(TableWorld& world, const TableLayout& layout, const ScenarioOptions& options)
        : world_(world),
          layout_(layout),
          options_(options),
          schedule_(layout),
          probe_(layout),
          random_(options.seed),
          pusherZ_(layout.pusherRestZ) {
        report_.world = world.Name();
    }

    ScenarioReport Go() {
        const auto started = std::chrono::steady_clock::now();
        // The pile is kept from one target to the next, so the counts are meant to rise: for a
        // target already reached Fill returns at once.
        for (int target : options_.coinCounts) {
            Fill(target);
            Measure(target);
        }
        Settle();
        report_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        report_.simulatedSeconds = time_;
        return report_;
    }

private:
    void Fill(int target) {
        // The time limit is counted anew for each target. A table that loses coins as fast as they
        // drop never fills, and the window then reports fewer coins than its target.
        const double giveUp = time_ + options_.maxFillSeconds;
        while (onTable_ < target && time_ < giveUp) Advance(options_.fillDropsPerSecond, true, nullptr);
    }

    // Times a window of steps while holding the pile near the target: coins drop only while the
    // table is short of it. Needs at least one step, for the average and the percentiles.
    void Measure(int target) {
        std::vector<double> times;
        times.reserve(static_cast<std::size_t>(options_.measureSteps));
        double asleep = 0.0;
        for (int step = 0; step < options_.measureSteps; ++step) {
            Advance(onTable_ < target ? options_.dropsPerSecond : 0.0f, true, &times);
            // The share is averaged over the steps, and a step with an empty table adds nothing.
            asleep += onTable_ ? static_cast<double>(asleepOnTable_) / onTable_ : 0.0;
        }
        std::sort(times.begin(), times.end());
        StepTimes window;
        window.targetCoins = target;
        window.coinsOnTable = onTable_;
        window.steps = static_cast<int>(times.size());
        window.medianMs = times[times.size() / 2];
        // Of 200 sorted times this is index 198, the second slowest; the bound keeps the index
        // inside a short window.
        window.p99Ms = times[std::min(times.size() - 1, times.size() * 99 / 100)];
        window.asleepShare = asleep / options_.measureSteps;
        report_.windows.push_back(window);
    }

    void Settle() {
        // Rounded, since the quotient may fall just below a whole number and cutting it off would
        // lose a step.
        const int steps = static_cast<int>(std::lround(options_.restSeconds / layout_.fixedStep));
        for (int step = 0; step < steps; ++step) Advance(0.0f, options_.pusherRunsAtRest, nullptr);
        report_.pusherRanAtRest = options_.pusherRunsAtRest;
        double sum = 0.0;
        double sumAway = 0.0;
        double fastest = 0.0;
        int sleeping = 0;
        int sleepingAway = 0;
        int count = 0;
        int away = 0;
        for (const LiveCoin& coin : coins_) {
            const CoinState state = world_.Coin(coin.handle);
            if (!OverTable(state.position)) continue;
            const double speed = glm::length(state.velocity);
            sum += speed;
            fastest = std::max(fastest, speed);
            sleeping += state.sleeping ? 1 : 0;
            ++count;
            // Coins by the plate are pushed about while it runs, so the rest are also summed on
            // their own to show whether the undisturbed pile sleeps.
            if (NearPusher(state.position)) continue;
            sumAway += speed;
            sleepingAway += state.sleeping ? 1 : 0;
            ++away;
        }
        report_.restCoins = count;
        report_.restMeanSpeed = count ? sum / count : 0.0;
        report_.restMaxSpeed = fastest;
        report_.restSleepingShare = count ? static_cast<double>(sleeping) / count : 0.0;
        report_.restCoinsAway = away;
        report_.restMeanSpeedAway = away ? sumAway / away : 0.0;
        report_.restSleepingShareAway = away ? static_cast<double>(sleepingAway) / away : 0.0;
    }

    // One step of the run. Passing `times` records the cost of the world's step alone, without the
    // drop, the plate's move or the inspection.
    void Advance(float dropsPerSecond, bool pusherRuns, std::vector<double>* times) {
        MaybeDrop(dropsPerSecond);
        if (pusherRuns) {
            bool moving = false;
            const float z = schedule_.ZAt(pusherTime_, moving);
            // The stroke's end lies between two steps: the first step of a rest takes the plate
            // the rest of the way, or it would rest up to 0.024 short of where the depth probe
            // sees it.
            if (moving || z != pusherZ_) world_.MovePusher(z);
            pusherZ_ = z;
            // The plate has its own clock: it stands still with the plate, so a stroke resumes
            // where it broke off.
            pusherTime_ += layout_.fixedStep;
        }
        const double before = ThreadMilliseconds();
        world_.Step();
        if (times) times->push_back(ThreadMilliseconds() - before);
        time_ += layout_.fixedStep;
        Inspect();
    }

    void MaybeDrop(float dropsPerSecond) {
        // Fractions of a coin are saved up between steps: 10 drops per second at 0.02 s steps add
        // 0.2 each, a coin about every fifth step. At most one coin falls per step, so such steps
        // give no more than 50 per second.
        dropCredit_ += dropsPerSecond * layout_.fixedStep;
        if (dropCredit_ < 1.0) return;
        dropCredit_ -= 1.0;
        std::uniform_real_distribution<float> x(-layout_.dropHalfWidth, layout_.dropHalfWidth);
        std::uniform_real_distribution<float> z(layout_.dropMinZ, layout_.dropMaxZ);
        // Braces fix the order, x before z, and nothing else draws from the generator. With equal
        // seeds and layouts the nth coin therefore falls at the same place in each world, whenever
        // it falls.
        const glm::vec3 position{x(random_), layout_.dropHeight, z(random_)};
        coins_.push_back({world_.DropCoin(position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), time_});
        ++report_.dropped;
    }

    // Looks from above only; callers that care about height test it themselves.
    bool OverTable(const glm::vec3& p) const {
        return std::abs(p.x) <= 0.5f * layout_.tableWidth && p.z >= layout_.tableFrontZ && p.z <= layout_.tableBackZ;
    }

    // Farther from the open edges than a coin's radius: a coin tipping over an edge has its
    // centre below the top legitimately, one in here has gone into the table.
    bool WellInsideTable(const glm::vec3& p) const {
        // With the default layout, x within 3.15 of the middle and z from -4.65 up to the back
        // edge.
        return std::abs(p.x) <= 0.5f * layout_.tableWidth - layout_.coinRadius &&
               p.z >= layout_.tableFrontZ + layout_.coinRadius && p.z <= layout_.tableBackZ;
    }

    // A coin centre deeper than half a coin inside the plate has gone into it.
    bool InsidePusher(const glm::vec3& p) const {
        const glm::vec3 half = layout_.pusherHalfExtents;
        const float margin = 0.5f * layout_.coinHeight;
        // By default the plate's top is at 0.5 and the margin 0.04, so y must lie between 0.04 and
        // 0.46. The lower limit leaves out coins at or below the table's top.
        return std::abs(p.x) < half.x - margin && p.y < layout_.PusherTopY() - margin && p.y > margin &&
               std::abs(p.z - pusherZ_) < half.z - margin;
    }

    // Within a coin's radius of the plate, or on it.
    bool NearPusher(const glm::vec3& p) const {
        const glm::vec3 center = layout_.PusherCenter(pusherZ_);
        // Clamping each axis at zero gives the offset to the nearest point of the plate, zero for
        // a point inside it. Both sides are compared squared, with 0.35 + 0.04 = 0.39 as the
        // default reach.
        const glm::vec3 outside = glm::max(glm::abs(p - center) - layout_.pusherHalfExtents, glm::vec3(0.0f));
        const float near = layout_.coinRadius + 0.5f * layout_.coinHeight;
        return glm::dot(outside, outside) < near * near;
    }

    void Probe(LiveCoin& coin, const CoinState& state) {
        const double depth = probe_.Depth(state, pusherZ_);
        DepthReport& report = report_.depth;
        // A fresh coin counts as landing whatever its speed; after that its speed decides between
        // settled and moving.
        if (time_ - coin.droppedAt < kLandingSeconds) {
            report.deepestLanding = std::max(report.deepestLanding, depth);
            if (depth > kLandingDepth && !coin.deepLanding) {
                coin.deepLanding = true;
                ++report.deepLandings;
            }
        } else if (glm::length(state.velocity) < kSettledSpeed) {
            report.deepestSettled = std::max(report.deepestSettled, depth);
            // Counted per step, unlike the landings: one coin lying too deep for 100 steps adds
            // 100.
            if (depth > kSettledDepth) ++report.deepSettledSteps;
        } else {
            report.deepestMoving = std::max(report.deepestMoving, depth);
        }
    }

    bool OutsideWalls(const glm::vec3& p) const {
        const float wall = 0.5f * layout_.tableWidth + layout_.wallThickness;
        const bool throughFront = layout_.frontWall && p.z < layout_.tableFrontZ && p.y > 0.0f &&
                                  p.y < layout_.wallHeight - layout_.coinRadius;
        // By default the wall's outer face is at 3.6, and only y from 0 to 1.15 and z above -2.65
        // count. A coin higher up may have gone over the wall and one farther forward around its
        // open end, neither of which is a fault of the contacts.
        return throughFront || (std::abs(p.x) > wall && p.z > layout_.wallFrontZ + layout_.coinRadius && p.y > 0.0f &&
                                p.y < layout_.wallHeight - layout_.coinRadius);
    }

    // Recounts the coins on the table from nothing after each step, records new trouble and
    // removes the coins that have fallen. It relies on pusherZ_ and time_ already being those of
    // the finished step.
    void Inspect() {
        onTable_ = 0;
        asleepOnTable_ = 0;
        for (std::size_t k = 0; k < coins_.size();) {
            LiveCoin& coin = coins_[k];
            const CoinState state = world_.Coin(coin.handle);
            const glm::vec3& p = state.position;
            const bool over = OverTable(p);
            Probe(coin, state);
            if (WellInsideTable(p) && p.y < 0.0f && !coin.sunk) {
                coin.sunk = true;
                ++report_.sunkIntoTable;
            }
            if (InsidePusher(p) && !coin.inPusher) {
                coin.inPusher = true;
                ++report_.insidePusher;
            }
            if (OutsideWalls(p) && !coin.throughWall) {
                coin.throughWall = true;
                ++report_.throughWalls;
            }
            // After 2 s the fall is long over, so a coin above the drop height has been thrown
            // there by the physics.
            if (time_ - coin.droppedAt > 2.0 && p.y > layout_.dropHeight && !coin.flung) {
                coin.flung = true;
                ++report_.flung;
            }
            // Well under the table, whose bottom is at -1 by default, so the coin cannot come
            // back. Past the front edge it is won; anywhere else it counts as lost.
            if (p.y < -2.0f) {
                ++(p.z < layout_.tableFrontZ ? report_.wonFront : report_.lostSides);
                world_.RemoveCoin(coin.handle);
                // The last coin takes this place and k stays, so that coin is inspected next.
                // `coin` now names a different coin and must not be used any more.
                coins_[k] = coins_.back();
                coins_.pop_back();
                continue;
            }
            if (over && p.y > -0.5f) {
                ++onTable_;
                asleepOnTable_ += state.sleeping ? 1 : 0;
            }
            ++k;
        }
    }

    TableWorld& world_;
    const TableLayout& layout_;
    const ScenarioOptions& options_;
    PusherSchedule schedule_;
    DepthProbe probe_;
    std::mt19937 random_;
    ScenarioReport report_;
    std::vector<LiveCoin> coins_;
    double time_ = 0.0;
    double pusherTime_ = 0.0;
    float pusherZ_ = 0.0f;
    double dropCredit_ = 0.0;
    int onTable_ = 0;
    int asleepOnTable_ = 0;
};

}  // namespace

// The coins stay in the world afterwards and a new Run does not know them, so each scenario needs
// a fresh world.
ScenarioReport RunTableScenario(TableWorld& world, const TableLayout& layout, const ScenarioOptions& options) {
    return Run(world, layout, options).Go();
}

// The slope k of the fit: if the median goes from 1 ms at 100 coins to 2 ms at 200, k is 1, and at
// 4 ms it is 2.
double GrowthExponent(const ScenarioReport& report) {
    // Least squares of log(time) against log(coins).
    double n = 0.0;
    double sx = 0.0;
    double sy = 0.0;
    double sxx = 0.0;
    double sxy = 0.0;
    for (const StepTimes& window : report.windows) {
        // Neither zero coins nor a zero time has a logarithm.
        if (window.coinsOnTable <= 0 || window.medianMs <= 0.0) continue;
        const double x = std::log(static_cast<double>(window.coinsOnTable));
        const double y = std::log(window.medianMs);
        n += 1.0;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double spread = n * sxx - sx * sx;
    // A slope takes two windows with different coin counts; without them the result is 0.
    return n >= 2.0 && spread > 0.0 ? (n * sxy - sx * sy) / spread : 0.0;
}

// Prints the reports side by side. `baseline` is the index of the report the ratios are taken
// against, and at() throws if there is none.
void PrintReports(const std::vector<ScenarioReport>& reports, std::size_t baseline) {
    const ScenarioReport& base = reports.at(baseline);
    fmt::print("\nStep times (ms of processor time) with the pusher running; ratio = median / median of '{}'\n",
               base.world);
    fmt::print("{:<40} {:>6} {:>7} {:>8} {:>8} {:>7} {:>7}\n", "world", "target", "coins", "median", "p99", "ratio",
               "asleep");
    for (const ScenarioReport& report : reports) {
        for (std::size_t w = 0; w < report.windows.size(); ++w) {
            const StepTimes& window = report.windows[w];
            // Windows are paired by position, so the ratios mean something only if the reports ran
            // the same list of targets. With no partner, or a zero median there, the ratio prints
            // as 0.
            const double baseMedian = w < base.windows.size() ? base.windows[w].medianMs : 0.0;
            fmt::print("{:<40} {:>6} {:>7} {:>8.3f} {:>8.3f} {:>7.3f} {:>6.0f}%\n", report.world, window.targetCoins,
                       window.coinsOnTable, window.medianMs, window.p99Ms,
                       baseMedian > 0.0 ? window.medianMs / baseMedian : 0.0, 100.0 * window.asleepShare);
        }
    }
    fmt::print("\nGrowth of the median step with the coins on the table, fitted as coins^k\n");
    for (const ScenarioReport& report : reports) fmt::print("{:<40} k = {:.2f}\n", report.world, GrowthExponent(report));
    fmt::print("\nQuality over the whole run\n");
    fmt::print("{:<40} {:>7} {:>6} {:>6} {:>6} {:>7} {:>6} {:>6} {:>7} {:>6}\n", "world", "dropped", "won", "lost",
               "sunk", "pusher", "walls", "flung", "sim s", "wall s");
    for (const ScenarioReport& r : reports) {
        fmt::print("{:<40} {:>7} {:>6} {:>6} {:>6} {:>7} {:>6} {:>6} {:>7.0f} {:>6.1f}\n", r.world, r.dropped,
                   r.wonFront, r.lostSides, r.sunkIntoTable, r.insidePusher, r.throughWalls, r.flung,
                   r.simulatedSeconds, r.wallSeconds);
    }
    fmt::print("\nDepth probe: deepest rim point inside the table, a wall or the plate (units); landings deeper "
               "than {}, settled coin-steps deeper than {}\n", kLandingDepth, kSettledDepth);
    fmt::print("{:<40} {:>8} {:>8} {:>8} {:>9} {:>9}\n", "world", "landing", "settled", "moving", "deep land",
               "deep rest");
    for (const ScenarioReport& r : reports) {
        fmt::print("{:<40} {:>8.4f} {:>8.4f} {:>8.4f} {:>9} {:>9}\n", r.world, r.depth.deepestLanding,
                   r.depth.deepestSettled, r.depth.deepestMoving, r.depth.deepLandings, r.depth.deepSettledSteps);
    }
    // The heading takes the plate's state from the baseline alone, so the reports should share
    // that option.
    fmt::print("\nThe pile after the last drop{}: all coins on the table, then those away from the plate\n",
               base.pusherRanAtRest ? ", pusher running" : ", pusher stopped");
    fmt::print("{:<40} {:>6} {:>11} {:>10} {:>9} {:>6} {:>11} {:>9}\n", "world", "coins", "mean speed", "max speed",
               "sleeping", "away", "mean speed", "sleeping");
    for (const ScenarioReport& r : reports) {
        fmt::print("{:<40} {:>6} {:>11.4f} {:>10.4f} {:>8.0f}% {:>6} {:>11.4f} {:>8.0f}%\n", r.world, r.restCoins,
                   r.restMeanSpeed, r.restMaxSpeed, 100.0 * r.restSleepingShare, r.restCoinsAway, r.restMeanSpeedAway,
                   100.0 * r.restSleepingShareAway);
    }
}

}  // namespace bench
