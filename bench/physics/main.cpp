// Step times and pile quality of the coin table in each physics world, in one run: the
// walled table (the pile builds up to 400 coins) with the pusher running on after the last
// drop; the walled table filled to 250 coins and watched for 5 s with the pusher running;
// then our world with each of its levers turned off alone.
// Last, the physics validation: flat-coin experiments in our world and stock Bullet.
// `bench_physics a` (or b, c) runs one world alone, `bench_physics open` the open table
// (coins are won and lost) at 100, 150 and 250 coins, `bench_physics validate` the
// validation alone. `--seed N` (anywhere) drops the coins in another order, so that a result
// can be checked on more than one pile.
#include "BareTableWorld.h"
#include "StockTableWorld.h"
#include "TableScenario.h"
#include "Validation.h"

#include <fmt/format.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Lever {
    const char* name;
    std::function<void(engine::PhysicsSettings&)> turnOff;
};

// Each lever of our world, and how to do without it.
std::vector<Lever> Levers() {
    return {
        {"sleeping in parts", [](engine::PhysicsSettings& s) { s.sleepInParts = false; }},
        {"contacts reaching the step", [](engine::PhysicsSettings& s) { s.contactsReachTheStep = false; }},
        {"shock propagation", [](engine::PhysicsSettings& s) { s.shockPropagation = false; }},
        {"bounce given back", [](engine::PhysicsSettings& s) { s.bounceBackFrom = 0.0f; }},
        {"lift out of fixed", [](engine::PhysicsSettings& s) { s.fixedSlop = 0.0f; }},
        {"patch friction", [](engine::PhysicsSettings& s) { s.patchFriction = false; }},
    };
}

// Our world as it was before the levers: every lever off.
engine::PhysicsSettings WithoutLevers() {
    engine::PhysicsSettings settings;
    for (const Lever& lever : Levers()) lever.turnOff(settings);
    return settings;
}

void RunOne(bench::TableWorld& world, const bench::TableLayout& layout, const bench::ScenarioOptions& options,
            std::vector<bench::ScenarioReport>& reports) {
    reports.push_back(bench::RunTableScenario(world, layout, options));
    fmt::print("ran {} in {:.1f} s\n", reports.back().world, reports.back().wallSeconds);
}

void PrintLevers(const std::vector<bench::ScenarioReport>& reports, std::size_t game, std::size_t first) {
    const bench::ScenarioReport& all = reports.at(game);
    fmt::print("\nEach lever on its own: (a)'s median step over that of (a) without the lever (below 1: it gains)\n");
    fmt::print("{:<40}", "lever off");
    for (const bench::StepTimes& window : all.windows) fmt::print(" {:>7}", window.targetCoins);
    fmt::print(" {:>8}\n", "k");
    for (std::size_t r = first; r < reports.size(); ++r) {
        const bench::ScenarioReport& without = reports[r];
        fmt::print("{:<40}", without.world);
        for (std::size_t w = 0; w < all.windows.size() && w < without.windows.size(); ++w) {
            fmt::print(" {:>7.3f}", all.windows[w].medianMs / without.windows[w].medianMs);
        }
        fmt::print(" {:>8.2f}\n", bench::GrowthExponent(without));
    }
}

struct CommandLine {
    std::string_view only;
    std::uint32_t seed = bench::ScenarioOptions{}.seed;
};

CommandLine Parse(int argc, char** argv) {
    CommandLine line;
    for (int k = 1; k < argc; ++k) {
        const std::string_view argument = argv[k];
        if (argument == "--seed" && k + 1 < argc) {
            line.seed = static_cast<std::uint32_t>(std::strtoul(argv[++k], nullptr, 10));
        } else {
            line.only = argument;
        }
    }
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine line = Parse(argc, argv);
    const std::string_view only = line.only;
    if (only == "validate") {
        bench::Validation::Print(bench::Validation::Run());
        return 0;
    }
    const bool open = only == "open";
    const auto wanted = [only, open](std::string_view world) { return only.empty() || open || only == world; };
    const bench::TableLayout layout = open ? bench::TableLayout{} : bench::TableLayout{}.Walled();
    bench::ScenarioOptions options;
    options.seed = line.seed;
    fmt::print("seed {}\n", options.seed);
    if (!open) {
        options.coinCounts = {100, 150, 250, 400};
        options.pusherRunsAtRest = true;
    }
    std::vector<bench::ScenarioReport> reports;
    std::vector<bench::ScenarioReport> rests;
    bench::ScenarioOptions restOptions = options;
    restOptions.coinCounts = {250};
    // The stock world first, before any of ours has set Bullet's process-wide variables. A
    // world runs one scenario: each has a fresh one.
    if (wanted("c")) {
        bench::StockTableWorld stock(layout);
        bench::StockTableWorld stockAgain(layout);
        RunOne(stock, layout, options, reports);
        if (!open) RunOne(stockAgain, layout, restOptions, rests);
    }
    if (wanted("b")) {
        const engine::PhysicsSettings before = WithoutLevers();
        bench::BareTableWorld world(layout, before, "(b) our world without the levers");
        bench::BareTableWorld again(layout, before, "(b) our world without the levers");
        RunOne(world, layout, options, reports);
        if (!open) RunOne(again, layout, restOptions, rests);
    }
    const std::size_t game = reports.size();
    if (wanted("a")) {
        bench::BareTableWorld world(layout, engine::PhysicsSettings{}, "(a) our world, the game's settings");
        bench::BareTableWorld again(layout, engine::PhysicsSettings{}, "(a) our world, the game's settings");
        RunOne(world, layout, options, reports);
        if (!open) RunOne(again, layout, restOptions, rests);
    }
    const std::size_t first = reports.size();
    if (only.empty()) {
        for (const Lever& lever : Levers()) {
            engine::PhysicsSettings settings;
            lever.turnOff(settings);
            bench::BareTableWorld without(layout, settings, fmt::format("(a) without {}", lever.name));
            RunOne(without, layout, options, reports);
        }
    }
    if (reports.empty()) return 0;
    fmt::print("\n==== The table filled up to each count\n");
    bench::PrintReports(std::vector<bench::ScenarioReport>(reports.begin(), reports.begin() + static_cast<long>(first)),
                        0);
    if (!rests.empty()) {
        fmt::print("\n==== The table filled to 250 coins, then 5 s with the pusher running and no drops\n");
        bench::PrintReports(rests, 0);
    }
    if (first < reports.size()) PrintLevers(reports, game, first);
    if (only.empty()) bench::Validation::Print(bench::Validation::Run());
    return 0;
}
