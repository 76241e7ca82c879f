// Regenerates the table's initial layout, so that a new game starts on a full table at
// rest: builds the game scene headless, empties the table and drops coins (and a few
// prizes) with the pusher running, fast until the pile reaches the front edge, then at a
// player's pace until the table is in balance (about as much leaves it as is dropped).
// It then stops the pusher at the back of its stroke, lets the pile come to rest and
// captures it into Json/DroppablesIntialization.txt and Json/CollectableIntialization.txt
// of the data folder.
//
//   capture_layout [--data DIR] [--seed S]
#include "engine/core/ObjectQueries.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/GameObject.h"
#include "game/scenes/GameRuntime.h"
#include "game/scenes/MainGameScene.h"
#include "game/scenes/SceneCatalog.h"
#include "game/table/CoinDropSystem.h"
#include "game/table/Dozer.h"
#include "game/table/InitlializeCoinsManager.h"
#include "game/table/ObjectPooler.h"
#include "game/table/TableStatistics.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <array>
#include <deque>
#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFillInterval = 0.25f;  // seconds between two drops while filling
constexpr float kPlayInterval = 0.5f;   // a player's pace
// Filling ends once this many objects have fallen off the table: the pile reaches the edge.
constexpr int kLeftWhenFull = 8;
// The table is in balance when, over the last kBalanceWindow drops, this share of as many
// objects left it.
constexpr std::size_t kBalanceWindow = 60;
constexpr double kBalanced = 0.8;
constexpr double kMaxDropSeconds = 400.0;
// Settling goes on, a second at a time, until nearly every body sleeps.
constexpr double kMaxSettleSeconds = 60.0;
constexpr double kAsleep = 0.99;
// One prize of each collection, one every kPrizeEvery drops from the kFirstPrize-th on:
// late enough that the pile carries them, early enough that they sit inside it at the end.
constexpr std::array<std::array<int, 2>, 3> kPrizes{{{0, 0}, {1, 3}, {2, 1}}};
constexpr int kFirstPrize = 120;
constexpr int kPrizeEvery = 25;

int LeftTheTable() {
    int left = 0;
    for (int count : game::TableStatistics::Won()) left += count;
    for (int count : game::TableStatistics::Lost()) left += count;
    return left;
}

std::size_t OnTable() {
    return (*game::ObjectPooler::RuntimeDroppableData)->size() + (*game::ObjectPooler::RuntimeCollectableData)->size();
}

class Capture {
public:
    Capture(engine::Runtime& runtime, game::CoinDropSystem& drop, game::Dozer& dozer, game::ObjectPooler& pooler)
        : runtime_(runtime), drop_(drop), dozer_(dozer), pooler_(pooler) {}

    void Fill() {
        ClearTable();
        while (LeftTheTable() < kLeftWhenFull && clock_ < kMaxDropSeconds) DropFor(kFillInterval);
        filled_ = OnTable();
    }

    void Balance() {
        std::deque<int> leftAtDrop;
        while (clock_ < kMaxDropSeconds) {
            DropFor(kPlayInterval);
            leftAtDrop.push_back(LeftTheTable());
            if (leftAtDrop.size() > kBalanceWindow) leftAtDrop.pop_front();
            if (leftAtDrop.size() < kBalanceWindow) continue;
            if (leftAtDrop.back() - leftAtDrop.front() >= kBalanced * static_cast<double>(kBalanceWindow)) return;
        }
    }

    // The scene starts with the pusher at the back of its stroke: it stops there, exactly.
    void StopThePusherAtTheBack() {
        bool back = false;
        dozer_.DozerRestarted.Add(engine::Action<>::Of([&back] { back = true; }));
        while (!back) Frame();
        dozer_.Active = false;
        dozer_.PlaceAtRest();
    }

    void Settle() {
        while (SleepingShare() < kAsleep && settled_ < kMaxSettleSeconds) {
            runtime_.RunFor(1.0, kFrame);
            settled_ += 1.0;
        }
    }

    // The initial layout places a prize's model at the prize itself (it keeps only the
    // prize's pose), so each prize is moved to where its model lies, the model staying put.
    static void MovePrizesToTheirModels() {
        for (const auto& entry : **game::ObjectPooler::RuntimeCollectableData) {
            engine::GameObject* prize = entry.GameObject.Get();
            engine::GameObject* model = entry.Model.Get();
            if (!prize || !model) continue;
            const glm::vec3 position = model->transform().position();
            const glm::quat rotation = model->transform().rotation();
            prize->transform().SetPositionAndRotation(position, rotation);
            model->transform().SetPositionAndRotation(position, rotation);
        }
    }

    std::string Report() {
        return fmt::format("dropped {} in {:.0f} s ({} on the table at the edge), {} left the table; after {:.0f} s of "
                           "rest {} on the table, {:.0f}% asleep",
                           dropped_, clock_, filled_, LeftTheTable(), settled_, OnTable(), SleepingShare() * 100.0);
    }

private:
    static void ClearTable() {
        const game::DroppableDataList active = **game::ObjectPooler::RuntimeDroppableData;
        for (const auto& entry : active) {
            if (engine::GameObject* object = entry.GameObject.Get()) object->SetActive(false);
        }
        const game::CollectableDataList prizes = **game::ObjectPooler::RuntimeCollectableData;
        for (const auto& entry : prizes) {
            if (engine::GameObject* object = entry.GameObject.Get()) object->SetActive(false);
        }
    }

    // One drop, then frames for `interval` seconds.
    void DropFor(float interval) {
        const glm::vec3 point{engine::Random::Range(drop_._minTouchPositionX + 0.3f, drop_._maxTouchPositionX - 0.3f),
                              game::CoinDropSystem::kTapDropHeight,
                              engine::Random::Range(drop_._minTouchPositionZ, drop_._maxTouchPositionZ)};
        const int sincePrizes = dropped_ - kFirstPrize;
        if (sincePrizes >= 0 && sincePrizes % kPrizeEvery == 0 &&
            sincePrizes / kPrizeEvery < static_cast<int>(kPrizes.size())) {
            const auto& prize = kPrizes[static_cast<std::size_t>(sincePrizes / kPrizeEvery)];
            drop_.SpawnCollectable(prize[0], prize[1], point);
        } else {
            drop_.SpawnCoin(point, drop_.NormalSpawnChance());
        }
        ++dropped_;
        for (double waited = 0.0; waited < interval; waited += kFrame) Frame();
    }

    void Frame() {
        runtime_.Frame(kFrame);
        clock_ += kFrame;
    }

    double SleepingShare() const {
        int bodies = 0;
        int sleeping = 0;
        for (const auto& body : *pooler_.RuntimeDroppablesRigidbodys) {
            if (!body) continue;
            ++bodies;
            if (body->IsSleeping()) ++sleeping;
        }
        return bodies ? static_cast<double>(sleeping) / bodies : 1.0;
    }

    engine::Runtime& runtime_;
    game::CoinDropSystem& drop_;
    game::Dozer& dozer_;
    game::ObjectPooler& pooler_;
    double clock_ = 0.0;
    double settled_ = 0.0;
    int dropped_ = 0;
    std::size_t filled_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Drops a pile on the table headless, lets it settle and writes it as the initial layout"};
    std::string data = COINPUSHER_DATA_DIR;
    unsigned seed = 7;
    cli.add_option("--data", data, "The data folder to write into")->check(CLI::ExistingDirectory);
    cli.add_option("--seed", seed, "Seed of the drops");
    CLI11_PARSE(cli, argc, argv);

    engine::Runtime runtime(seed);
    game::GameConfig config;
    config.dataDir = data;
    config.inMemorySettings = true;
    game::GameRuntime::Install(runtime, config);
    runtime.scenes().Load(game::SceneCatalog::kMainGame, engine::LoadSceneMode::Single, false);
    runtime.Frame(kFrame);
    game::MainGameScene::StartPlay();

    auto* drop = engine::FindObjectOfType<game::CoinDropSystem>();
    auto* dozer = engine::FindObjectOfType<game::Dozer>();
    auto* pooler = engine::FindObjectOfType<game::ObjectPooler>();
    if (!drop || !dozer || !pooler) {
        fmt::print(stderr, "capture_layout: the game scene lacks its table\n");
        return 1;
    }
    Capture pile(runtime, *drop, *dozer, *pooler);
    pile.Fill();
    pile.Balance();
    pile.StopThePusherAtTheBack();
    pile.Settle();
    fmt::print("{}\n", pile.Report());
    Capture::MovePrizesToTheirModels();
    auto& capture = engine::GameObject::Create("InitlializeCoinsManager").AddComponent<game::InitlializeCoinsManager>();
    capture._dataFolder = data;
    if (!capture.SaveCoinPlaces()) return 1;
    fmt::print("wrote {}/{} and {}/{}\n", data, game::InitlializeCoinsManager::kDroppablesFile, data,
               game::InitlializeCoinsManager::kCollectablesFile);
    return 0;
}
