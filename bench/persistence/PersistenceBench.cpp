// A full table saved and loaded through the saver, on the memory store and on the SQLite
// store, each against the JSON encoding (or decoding) of the same records alone: the ratio
// is what the saver and the store add to the text. Each is the median of a few repetitions,
// so a busy moment of the machine does not make a ratio.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SettingsModule.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "game/persistence/SaveAndLoadManager.h"
#include "game/persistence/StoredState.h"
#include "game/table/ObjectPooler.h"

#include "bench/common/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace {

using game::SaveAndLoadManager;
using game::StoredState;

// A table as full as play makes it: coins over the whole top, a few prizes with their models.
constexpr int kCoins = 150;
constexpr int kPrizes = 4;
constexpr int kRepetitions = 7;

enum class Store { Memory, Sqlite };

class FullTable {
public:
    explicit FullTable(Store store)
        : folder_(std::filesystem::temp_directory_path() / fmt::format("coinpusher-bench-save-{}", ::getpid())) {
        std::filesystem::remove_all(folder_);
        std::unique_ptr<engine::SettingsStore> settings;
        if (store == Store::Sqlite) {
            settings = std::make_unique<engine::SqliteSettingsStore>(folder_);
        } else {
            settings = std::make_unique<engine::MemorySettingsStore>();
        }
        runtime_->AddModule(std::make_unique<engine::SettingsModule>(std::move(settings)));
        engine::Settings::SetInt(SaveAndLoadManager::kFirstTimePlayingKey, 1);
        // The game scene's pool, its pools built: the saver saves only a placed table.
        auto& pooler = engine::GameObject::Create("ObjectPooler").AddComponent<game::ObjectPooler>();
        pooler._pools = {game::Pool{game::ObjectType::SilverCoin, nullptr, 0}};
        pooler.InitializePools();
        std::mt19937 random(3);
        std::uniform_real_distribution<float> across(-2.5f, 2.5f);
        std::uniform_real_distribution<float> turn(-180.0f, 180.0f);
        for (int i = 0; i < kCoins; ++i) {
            engine::GameObject& coin = engine::GameObject::Create("Coin");
            coin.transform().SetPosition({across(random), 0.05f + 0.1f * static_cast<float>(i % 3), across(random)});
            coin.transform().SetEulerAngles({turn(random), turn(random), turn(random)});
            (**game::ObjectPooler::RuntimeDroppableData)
                .push_back({engine::Ref<engine::GameObject>(coin), static_cast<game::ObjectType>(i % 4)});
        }
        for (int i = 0; i < kPrizes; ++i) {
            engine::GameObject& prize = engine::GameObject::Create("Collectable");
            prize.transform().SetPosition({across(random), 0.3f, across(random)});
            engine::GameObject& model = engine::GameObject::Create("Model", &prize);
            model.transform().SetLocalEulerAngles({0.0f, turn(random), 0.0f});
            (**game::ObjectPooler::RuntimeCollectableData)
                .push_back({engine::Ref<engine::GameObject>(prize), engine::Ref<engine::GameObject>(model), i, i + 1});
        }
        saver_ = &engine::GameObject::Create("SaveAndLoadManager").AddComponent<SaveAndLoadManager>();
        saver_->SaveActiveObjectsState();
        coins_ = *SaveAndLoadManager::LoadedDroppables();
        prizes_ = *SaveAndLoadManager::LoadedCollectables();
    }
    FullTable(const FullTable&) = delete;
    FullTable& operator=(const FullTable&) = delete;
    ~FullTable() {
        runtime_.reset();
        std::filesystem::remove_all(folder_);
    }

    SaveAndLoadManager& saver() { return *saver_; }
    const std::vector<game::DroppableData>& coins() const { return coins_; }
    const std::vector<game::CollectableData>& prizes() const { return prizes_; }

    // The saver's loads, from the store, as start-up makes them.
    std::size_t Load() {
        SaveAndLoadManager::ClearCache();
        const std::size_t prizes = saver_->LoadActiveCollectableState()->size();
        return prizes + saver_->LoadActiveDroppableState()->size();
    }

private:
    std::filesystem::path folder_;
    std::optional<engine::Runtime> runtime_{std::in_place, 1};
    SaveAndLoadManager* saver_ = nullptr;
    std::vector<game::DroppableData> coins_;
    std::vector<game::CollectableData> prizes_;
};

void EncodeRecords(benchmark::State& state) {
    FullTable table(Store::Memory);
    for (auto _ : state) {
        std::string coins = StoredState::WriteDroppables(table.coins());
        std::string prizes = StoredState::WriteCollectables(table.prizes());
        benchmark::DoNotOptimize(coins.data());
        benchmark::DoNotOptimize(prizes.data());
    }
}
BENCHMARK(EncodeRecords)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void Save(benchmark::State& state, Store store) {
    FullTable table(store);
    for (auto _ : state) table.saver().SaveActiveObjectsState();
}
BENCHMARK_CAPTURE(Save, Memory, Store::Memory)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Save, Sqlite, Store::Sqlite)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void DecodeRecords(benchmark::State& state) {
    FullTable table(Store::Memory);
    const std::string coins = StoredState::WriteDroppables(table.coins());
    const std::string prizes = StoredState::WriteCollectables(table.prizes());
    for (auto _ : state) {
        auto decodedCoins = StoredState::ReadDroppables(coins, "bench");
        auto decodedPrizes = StoredState::ReadCollectables(prizes, "bench");
        benchmark::DoNotOptimize(decodedCoins);
        benchmark::DoNotOptimize(decodedPrizes);
    }
}
BENCHMARK(DecodeRecords)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void Load(benchmark::State& state, Store store) {
    FullTable table(store);
    for (auto _ : state) benchmark::DoNotOptimize(table.Load());
}
BENCHMARK_CAPTURE(Load, Memory, Store::Memory)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Load, Sqlite, Store::Sqlite)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// The ratio reporter keeps each run by name; here the runs are the repetitions' aggregates,
// and the medians are the ones compared.
class MedianReporter : public bench::RatioReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
};

void PrintRatios(const MedianReporter& reporter, const char* baseline, const char* what) {
    const auto base = reporter.times.find(baseline);
    if (base == reporter.times.end() || base->second <= 0.0) return;
    for (const char* store : {"Memory", "Sqlite"}) {
        const auto found = reporter.times.find(fmt::format("{}/{}", what, store));
        if (found == reporter.times.end()) continue;
        fmt::print("ratio {}/{} ({}, {} coins and {} prizes, medians of {}): {:.2f}\n", what, baseline, store, kCoins,
                   kPrizes, kRepetitions, found->second / base->second);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The saver's lines still go to the runtime's log; printing each would time the terminal.
    spdlog::set_level(spdlog::level::off);
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintRatios(reporter, "EncodeRecords", "Save");
    PrintRatios(reporter, "DecodeRecords", "Load");
    return 0;
}
