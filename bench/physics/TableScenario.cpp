#include "TableScenario.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

namespace bench {
namespace {

struct LiveCoin {
    int handle;
    double droppedAt;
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

class Run {
public:
    Run(TableWorld& world, const TableLayout& layout, const ScenarioOptions& options)
        : world_(world),
          layout_(layout),
          options_(options),
          schedule_(layout),
          random_(options.seed),
          pusherZ_(layout.pusherRestZ) {
        report_.world = world.Name();
    }

    ScenarioReport Go() {
        const auto started = std::chrono::steady_clock::now();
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
        const double giveUp = time_ + options_.maxFillSeconds;
        while (onTable_ < target && time_ < giveUp) Advance(options_.fillDropsPerSecond, true, nullptr);
    }

    void Measure(int target) {
        std::vector<double> times;
        times.reserve(static_cast<std::size_t>(options_.measureSteps));
        for (int step = 0; step < options_.measureSteps; ++step) {
            Advance(onTable_ < target ? options_.dropsPerSecond : 0.0f, true, &times);
        }
        std::sort(times.begin(), times.end());
        StepTimes window;
        window.targetCoins = target;
        window.coinsOnTable = onTable_;
        window.steps = static_cast<int>(times.size());
        window.medianMs = times[times.size() / 2];
        window.p99Ms = times[std::min(times.size() - 1, times.size() * 99 / 100)];
        report_.windows.push_back(window);
    }

    void Settle() {
        const int steps = static_cast<int>(std::lround(options_.restSeconds / layout_.fixedStep));
        for (int step = 0; step < steps; ++step) Advance(0.0f, false, nullptr);
        double sum = 0.0;
        double fastest = 0.0;
        int sleeping = 0;
        int count = 0;
        for (const LiveCoin& coin : coins_) {
            const CoinState state = world_.Coin(coin.handle);
            if (!OverTable(state.position)) continue;
            const double speed = glm::length(state.velocity);
            sum += speed;
            fastest = std::max(fastest, speed);
            sleeping += state.sleeping ? 1 : 0;
            ++count;
        }
        report_.restCoins = count;
        report_.restMeanSpeed = count ? sum / count : 0.0;
        report_.restMaxSpeed = fastest;
        report_.restSleepingShare = count ? static_cast<double>(sleeping) / count : 0.0;
    }

    void Advance(float dropsPerSecond, bool pusherRuns, std::vector<double>* times) {
        MaybeDrop(dropsPerSecond);
        if (pusherRuns) {
            bool moving = false;
            const float z = schedule_.ZAt(pusherTime_, moving);
            if (moving) world_.MovePusher(z);
            pusherZ_ = z;
            pusherTime_ += layout_.fixedStep;
        }
        const auto before = std::chrono::steady_clock::now();
        world_.Step();
        const auto after = std::chrono::steady_clock::now();
        if (times) times->push_back(std::chrono::duration<double, std::milli>(after - before).count());
        time_ += layout_.fixedStep;
        Inspect();
    }

    void MaybeDrop(float dropsPerSecond) {
        dropCredit_ += dropsPerSecond * layout_.fixedStep;
        if (dropCredit_ < 1.0) return;
        dropCredit_ -= 1.0;
        std::uniform_real_distribution<float> x(-layout_.dropHalfWidth, layout_.dropHalfWidth);
        std::uniform_real_distribution<float> z(layout_.dropMinZ, layout_.dropMaxZ);
        const glm::vec3 position{x(random_), layout_.dropHeight, z(random_)};
        coins_.push_back({world_.DropCoin(position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), time_});
        ++report_.dropped;
    }

    bool OverTable(const glm::vec3& p) const {
        return std::abs(p.x) <= 0.5f * layout_.tableWidth && p.z >= layout_.tableFrontZ && p.z <= layout_.tableBackZ;
    }

    // Farther from the open edges than a coin's radius: a coin tipping over an edge has its
    // centre below the top legitimately, one in here has gone into the table.
    bool WellInsideTable(const glm::vec3& p) const {
        return std::abs(p.x) <= 0.5f * layout_.tableWidth - layout_.coinRadius &&
               p.z >= layout_.tableFrontZ + layout_.coinRadius && p.z <= layout_.tableBackZ;
    }

    // A coin centre deeper than half a coin inside the plate has gone into it.
    bool InsidePusher(const glm::vec3& p) const {
        const glm::vec3 half = layout_.pusherHalfExtents;
        const float margin = 0.5f * layout_.coinHeight;
        return std::abs(p.x) < half.x - margin && p.y < layout_.PusherTopY() - margin && p.y > margin &&
               std::abs(p.z - pusherZ_) < half.z - margin;
    }

    bool OutsideWalls(const glm::vec3& p) const {
        const float wall = 0.5f * layout_.tableWidth + layout_.wallThickness;
        return std::abs(p.x) > wall && p.z > layout_.wallFrontZ + layout_.coinRadius && p.y > 0.0f &&
               p.y < layout_.wallHeight - layout_.coinRadius;
    }

    void Inspect() {
        onTable_ = 0;
        for (std::size_t k = 0; k < coins_.size();) {
            LiveCoin& coin = coins_[k];
            const CoinState state = world_.Coin(coin.handle);
            const glm::vec3& p = state.position;
            const bool over = OverTable(p);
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
            if (time_ - coin.droppedAt > 2.0 && p.y > layout_.dropHeight && !coin.flung) {
                coin.flung = true;
                ++report_.flung;
            }
            if (p.y < -2.0f) {
                ++(p.z < layout_.tableFrontZ ? report_.wonFront : report_.lostSides);
                world_.RemoveCoin(coin.handle);
                coins_[k] = coins_.back();
                coins_.pop_back();
                continue;
            }
            if (over && p.y > -0.5f) ++onTable_;
            ++k;
        }
    }

    TableWorld& world_;
    const TableLayout& layout_;
    const ScenarioOptions& options_;
    PusherSchedule schedule_;
    std::mt19937 random_;
    ScenarioReport report_;
    std::vector<LiveCoin> coins_;
    double time_ = 0.0;
    double pusherTime_ = 0.0;
    float pusherZ_ = 0.0f;
    double dropCredit_ = 0.0;
    int onTable_ = 0;
};

}  // namespace

ScenarioReport RunTableScenario(TableWorld& world, const TableLayout& layout, const ScenarioOptions& options) {
    return Run(world, layout, options).Go();
}

void PrintReports(const std::vector<ScenarioReport>& reports, std::size_t baseline) {
    const ScenarioReport& base = reports.at(baseline);
    fmt::print("\nStep times (ms) with the pusher running; ratio = median / median of '{}'\n", base.world);
    fmt::print("{:<34} {:>6} {:>7} {:>8} {:>8} {:>7}\n", "world", "target", "coins", "median", "p99", "ratio");
    for (const ScenarioReport& report : reports) {
        for (std::size_t w = 0; w < report.windows.size(); ++w) {
            const StepTimes& window = report.windows[w];
            const double baseMedian = w < base.windows.size() ? base.windows[w].medianMs : 0.0;
            fmt::print("{:<34} {:>6} {:>7} {:>8.3f} {:>8.3f} {:>7.3f}\n", report.world, window.targetCoins,
                       window.coinsOnTable, window.medianMs, window.p99Ms,
                       baseMedian > 0.0 ? window.medianMs / baseMedian : 0.0);
        }
    }
    fmt::print("\nQuality over the whole run\n");
    fmt::print("{:<34} {:>7} {:>6} {:>6} {:>6} {:>7} {:>6} {:>6} {:>7} {:>6}\n", "world", "dropped", "won", "lost",
               "sunk", "pusher", "walls", "flung", "sim s", "wall s");
    for (const ScenarioReport& r : reports) {
        fmt::print("{:<34} {:>7} {:>6} {:>6} {:>6} {:>7} {:>6} {:>6} {:>7.0f} {:>6.1f}\n", r.world, r.dropped,
                   r.wonFront, r.lostSides, r.sunkIntoTable, r.insidePusher, r.throughWalls, r.flung,
                   r.simulatedSeconds, r.wallSeconds);
    }
    fmt::print("\nThe pile after the last drop, pusher stopped, settled for 5 s\n");
    fmt::print("{:<34} {:>6} {:>11} {:>10} {:>9}\n", "world", "coins", "mean speed", "max speed", "sleeping");
    for (const ScenarioReport& r : reports) {
        fmt::print("{:<34} {:>6} {:>11.4f} {:>10.4f} {:>8.0f}%\n", r.world, r.restCoins, r.restMeanSpeed,
                   r.restMaxSpeed, 100.0 * r.restSleepingShare);
    }
}

}  // namespace bench
