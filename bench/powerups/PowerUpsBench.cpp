// What the coin-heavy power-ups cost the game on a full table: the frame of (a) normal play
// (the autoplayer tapping) and of (a0) the same table with the pusher alone, against a frame
// while (b) a coin shower, (c) a coin tower and (d) the side walls rising under the pile run,
// each started on the same table, without taps, the pusher going on. Median and 99th
// percentile frame times, as ratios to (a) and (a0) of the same run; and for each effect the
// coins that went through the table top or were thrown off, and the game time from its end
// until the pile rests again (no coin faster than the plate pushes).
// A coin counts as thrown off when it crosses a side edge in the air or faster than the plate
// pushes; one tipping over the open front of a side as the pusher shoves it is the game's own
// loss, counted apart.
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/IntVariable.h"
#include "game/foundation/AssetRegistry.h"
#include "game/powerups/CoinShower.h"
#include "game/powerups/CoinTower.h"
#include "game/powerups/Walls.h"
#include "game/scenes/GameSession.h"
#include "game/table/ObjectPooler.h"
#include "game/table/SideTablesCollider.h"

#include "bench/common/GameConfigs.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 300;
constexpr int kBaselineFrames = 1800;
// An effect is timed from its start to its end, then the pile is watched until it rests.
constexpr int kMostFrames = 60 * 120;
// Faster than the plate can push (1.2 units a second): a coin thrown, falling or sliding.
constexpr float kRestSpeed = 1.5f;
constexpr int kRestFrames = 30;
// The table's top face and footprint (tools/generate_prefabs.py): a coin centre this far
// below the top inside the footprint went through it.
constexpr float kHalfWidth = 3.5f;
constexpr float kFrontZ = -3.0f;
constexpr float kBackZ = 7.5f;
constexpr float kSunk = -0.1f;
// Above a coin lying on the top: in the air.
constexpr float kAirborne = 0.25f;
constexpr int kTopLevel = 100;

struct Frames {
    double median = 0.0;
    double p99 = 0.0;
};

Frames Summarise(std::vector<double> ms) {
    if (ms.empty()) return {};
    std::sort(ms.begin(), ms.end());
    const auto at = [&ms](double share) {
        return ms[std::min(ms.size() - 1, static_cast<std::size_t>(share * static_cast<double>(ms.size())))];
    };
    return {at(0.5), at(0.99)};
}

template <class Work>
double MillisecondsOf(Work work) {
    const auto started = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
}

struct EffectRun {
    std::string name;
    Frames frames;
    int tunnelled = 0;
    int thrownOff = 0;
    int offASide = 0;
    double seconds = 0.0;       // the effect's own length
    double restSeconds = -1.0;  // after its end; never within the run
};

class PowerUpsSession {
public:
    PowerUpsSession() : session_(bench::InMemoryGame()) {
        session_.StartAtGameScene();
        // At the top level no level-up popup pauses the table under an effect.
        Assets().Get<game::IntVariable>("PlayerLevel")->NewValue(kTopLevel);
        lost_ = engine::Action<>::Of([this] { ++lost_count_; });
        game::SideTablesCollider::CoinLost->Add(lost_);
    }

    std::vector<double> Play(bool taps) {
        session_.SetAutoplay(taps);
        for (int frame = 0; frame < kWarmUpFrames; ++frame) session_.Frame(kFrame);
        std::vector<double> ms;
        for (int frame = 0; frame < kBaselineFrames; ++frame) ms.push_back(Timed());
        session_.SetAutoplay(false);
        return ms;
    }

    // Starts the effect on the table as it stands and runs it to its end and the pile to rest.
    EffectRun Run(std::string name, game::PowerUpScript& effect) {
        EffectRun run;
        run.name = std::move(name);
        WaitForRest();
        lost_count_ = 0;
        tunnelled_.clear();
        crossed_.clear();
        thrown_ = 0;
        std::vector<double> ms;
        effect.Play(engine::Action<>());
        int frames = 0;
        for (; frames < kMostFrames && effect.IsRunning(); ++frames) ms.push_back(Timed());
        run.seconds = frames * static_cast<double>(kFrame);
        int after = 0;
        int still = 0;
        for (; after < kMostFrames && still < kRestFrames; ++after) {
            session_.Frame(kFrame);
            Watch();
            still = Fastest() < kRestSpeed ? still + 1 : 0;
        }
        if (still >= kRestFrames) run.restSeconds = (after - kRestFrames) * static_cast<double>(kFrame);
        run.frames = Summarise(std::move(ms));
        run.tunnelled = static_cast<int>(tunnelled_.size());
        run.thrownOff = thrown_;
        run.offASide = lost_count_;
        return run;
    }

private:
    game::AssetRegistry& Assets() { return *session_.runtime().FindModule<game::AssetRegistry>(); }

    double Timed() {
        const double ms = MillisecondsOf([this] { session_.Frame(kFrame); });
        Watch();
        return ms;
    }

    void WaitForRest() {
        int still = 0;
        for (int frame = 0; frame < kMostFrames && still < kRestFrames; ++frame) {
            session_.Frame(kFrame);
            still = Fastest() < kRestSpeed ? still + 1 : 0;
        }
    }

    static bool OverTable(const glm::vec3& p) {
        return std::abs(p.x) < kHalfWidth && p.z > kFrontZ && p.z < kBackZ;
    }

    // Coins whose centre went below the top inside the table's footprint, and coins crossing
    // a side edge, each judged when it first crosses.
    void Watch() {
        for (const game::RuntimeDroppableData& entry : **game::ObjectPooler::RuntimeDroppableData) {
            const engine::GameObject* object = entry.GameObject.Get();
            if (!object || !object->activeInHierarchy()) continue;
            const glm::vec3 p = object->transform().position();
            if (OverTable(p) && p.y < kSunk) tunnelled_.insert(object);
            if (std::abs(p.x) < kHalfWidth || p.z < kFrontZ || !crossed_.insert(object).second) continue;
            const auto* body = object->GetComponent<engine::Rigidbody>();
            const glm::vec3 v = body ? body->velocity() : glm::vec3(0.0f);
            if (p.y > kAirborne || std::hypot(v.x, v.z) > kRestSpeed) ++thrown_;
        }
    }

    // The fastest coin still over the table.
    static float Fastest() {
        float fastest = 0.0f;
        for (const game::RuntimeDroppableData& entry : **game::ObjectPooler::RuntimeDroppableData) {
            const engine::GameObject* object = entry.GameObject.Get();
            if (!object || !object->activeInHierarchy() || !OverTable(object->transform().position())) continue;
            if (const auto* body = object->GetComponent<engine::Rigidbody>()) {
                fastest = std::max(fastest, static_cast<float>(glm::length(body->velocity())));
            }
        }
        return fastest;
    }

    game::GameSession session_;
    engine::Action<> lost_;
    int lost_count_ = 0;
    std::set<const engine::GameObject*> tunnelled_;
    std::set<const engine::GameObject*> crossed_;
    int thrown_ = 0;
};

template <class T>
T* Effect() {
    return engine::FindObjectOfType<T>();
}

double Ratio(double value, double base) { return base > 0.0 ? value / base : 0.0; }

void Print(const EffectRun& run, const Frames& normal, const Frames& pusher) {
    fmt::print("{} ({:.2f} s): frame {:.3f} ms median ({:.2f}x a, {:.2f}x a0), {:.3f} ms p99 ({:.2f}x a, {:.2f}x a0)\n",
               run.name, run.seconds, run.frames.median, Ratio(run.frames.median, normal.median),
               Ratio(run.frames.median, pusher.median), run.frames.p99, Ratio(run.frames.p99, normal.p99),
               Ratio(run.frames.p99, pusher.p99));
    fmt::print("    tunnelled {}, thrown off {} (pushed off a side {}), ", run.tunnelled, run.thrownOff,
               std::max(run.offASide - run.thrownOff, 0));
    if (run.restSeconds < 0.0) {
        fmt::print("the pile did not rest within {} s of the end\n", kMostFrames * static_cast<double>(kFrame));
    } else {
        fmt::print("the pile rests {:.2f} s after the end\n", run.restSeconds);
    }
}

}  // namespace

int main() {
    spdlog::set_level(spdlog::level::err);
    PowerUpsSession session;
    const Frames normal = Summarise(session.Play(true));
    const Frames pusher = Summarise(session.Play(false));
    auto* shower = Effect<game::CoinShower>();
    auto* tower = Effect<game::CoinTower>();
    auto* walls = Effect<game::Walls>();
    if (!shower || !tower || !walls) {
        fmt::print(stderr, "bench_powerups: the game scene lacks an effect\n");
        return 1;
    }
    fmt::print("(a) normal play, autoplay taps: frame {:.3f} ms median, {:.3f} ms p99\n", normal.median, normal.p99);
    fmt::print("(a0) the pusher alone: frame {:.3f} ms median, {:.3f} ms p99\n", pusher.median, pusher.p99);
    Print(session.Run("(b) coin shower", *shower), normal, pusher);
    Print(session.Run("(c) coin tower", *tower), normal, pusher);
    Print(session.Run("(d) side walls rising under the pile", *walls), normal, pusher);
    return 0;
}
