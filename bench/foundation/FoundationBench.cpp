// What notifying through a channel or a variable costs against calling the same ten
// listener functions in a plain loop. Prints each as a ratio to the plain loop of the
// same run.
#include "game/foundation/GameEvent.h"
#include "game/foundation/IntVariable.h"

#include "bench/common/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <array>
#include <map>
#include <string>

namespace {

constexpr int kListeners = 10;

struct Listener {
    int hits = 0;
    // Kept out of line so the plain loop pays for a real call per listener, as the baseline needs;
    // the count is marked as used so that the work is not optimised away.
    [[gnu::noinline]] void Hit() {
        ++hits;
        benchmark::DoNotOptimize(hits);
    }
};

void PlainLoop(benchmark::State& state) {
    std::array<Listener, kListeners> listeners{};
    std::array<Listener*, kListeners> targets{};
    // Going through pointers gives the baseline one indirection per listener.
    for (int i = 0; i < kListeners; ++i) targets[static_cast<std::size_t>(i)] = &listeners[static_cast<std::size_t>(i)];
    for (auto _ : state) {
        for (Listener* listener : targets) listener->Hit();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PlainLoop);

void ChannelRaise(benchmark::State& state) {
    std::array<Listener, kListeners> listeners{};
    game::GameEvent channel("TableShakeEvent");
    // Declared after the listeners, so it is destroyed before the objects it points to.
    // Registering stays outside the timed loop.
    for (Listener& listener : listeners) channel.RegisterFunction({&listener, &Listener::Hit});
    for (auto _ : state) {
        channel.Raise();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ChannelRaise);

void VariableWrite(benchmark::State& state) {
    std::array<Listener, kListeners> listeners{};
    game::IntVariable coins("PlayerCoins");
    coins.OnLoad();
    for (Listener& listener : listeners) coins.AddListener({&listener, &Listener::Hit});
    int value = 0;
    for (auto _ : state) {
        // The value grows on each pass, so every write is a real change and not a repeat of the
        // last one.
        coins.NewValue(++value);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(VariableWrite);

using bench::RatioReporter;

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto plain = reporter.times.find("PlainLoop");
    // A benchmark filter on the command line can leave out the baseline, and then there is nothing
    // to divide by.
    if (plain == reporter.times.end() || plain->second <= 0.0) return 0;
    // These must match the registered function names. With 60 ns against a plain loop of 20 ns the
    // line shows 3.00.
    for (const char* name : {"ChannelRaise", "VariableWrite"}) {
        auto found = reporter.times.find(name);
        if (found == reporter.times.end()) continue;
        fmt::print("ratio {}/PlainLoop ({} listeners): {:.2f}\n", name, kListeners, found->second / plain->second);
    }
    return 0;
}
