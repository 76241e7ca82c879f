/*
 * Runs the real main scene on the manual clock and checks the table's rules: winning and losing
 * objects, pausing, tapping, choosing a layout, settling and capturing. Most tests follow one
 * path: load, act through the pooler, the drop system or an injected touch, run some simulated
 * seconds, then read the pooler's lists, the events or the recorded sounds. The empty-table
 * fixture clears the table and stops the pusher, so that what happens next comes from the test's
 * own objects. Tests of saved layouts do their set-up between constructing the scene and loading
 * it, because the table is filled during the load.
 */
#include "TableScene.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Objects.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Settings.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/IntGameEvent.h"
#include "game/foundation/IntVariable.h"
#include "game/scenes/AutoPlayer.h"
#include "game/table/CoinDropSystem.h"
#include "game/table/TableStatistics.h"
#include "game/table/Collectable.h"
#include "game/table/Dozer.h"
#include "game/table/InitlializeCoinsManager.h"
#include "game/table/JsonHelper.h"
#include "game/table/ObjectPooler.h"
#include "engine/prefab/PrefabLoader.h"
#include "game/table/SideTablesCollider.h"
#include "game/table/TableManager.h"
#include "game/ui/GeneralPopupsManager.h"
#include "engine/core/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/services/IGeneralPopups.h"
#include "game/services/ISavedGame.h"
#include "game/persistence/SaveAndLoadManager.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace game::test {
namespace {

// Counts the records in the shipped data file, so the expected number follows the data instead of
// being fixed here. Text that cannot be parsed counts as 0.
std::size_t InitialLayoutSize(const char* file) {
    std::ifstream in(std::filesystem::path(COINPUSHER_DATA_DIR) / "Json" / file);
    std::stringstream text;
    text << in.rdbuf();
    return JsonHelper::FromJson<DroppableData>(text.str(), file).value_or(std::vector<DroppableData>{}).size();
}

int Coins(TableScene& scene) { return scene.assets().Get<IntVariable>("PlayerCoins")->RuntimeValue(); }

TEST(TableSceneTest, TheTableStartsFullAndAtRest) {
    TableScene scene;
    scene.Load();
    for (const auto& entry : scene.runtime().RecentLog()) {
        EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.line;
    }
    EXPECT_EQ(scene.ActiveCount(), InitialLayoutSize("DroppablesIntialization.txt"));
    EXPECT_GE(scene.ActiveCount(), TableManager::kFullTableCount);
    EXPECT_FALSE((*ObjectPooler::RuntimeCollectableData)->empty());

    // Stops the pusher, so any movement measured below is the layout settling by itself.
    scene.Find<Dozer>()->Active = false;
    // Taken once and used by index together with `start`; both stay in the same order for the
    // comparison after the run.
    std::vector<engine::Rigidbody*> bodies = scene.TableBodies();
    std::vector<glm::vec3> start;
    for (engine::Rigidbody* body : bodies) start.push_back(body->transform().position());
    scene.Run(3.0);
    // The layout was captured at rest: restored, a coin leaning on another may slide a
    // little, nothing more.
    std::size_t sleeping = 0;
    std::size_t moved = 0;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const float distance = glm::distance(bodies[i]->transform().position(), start[i]);
        EXPECT_LT(distance, 0.5f) << bodies[i]->gameObject().name() << " at " << start[i].x << ", " << start[i].z;
        if (distance > 0.05f) ++moved;
        if (bodies[i]->IsSleeping()) ++sleeping;
    }
    // Up to 5% of the bodies may shift by more than 0.05, for example 10 out of 200, and none of
    // them by 0.5 or more. All must be asleep in the end.
    EXPECT_LE(static_cast<double>(moved), 0.05 * static_cast<double>(bodies.size()));
    EXPECT_EQ(sleeping, bodies.size());
}

// A table emptied after loading, with the pusher stopped, the channels watched.
class EmptyTableTest : public ::testing::Test {
protected:
    // The listeners are registered after the table has been cleared, so nothing announced while
    // loading or clearing reaches `collected` or `lost`. The coin balance is noted last, as the
    // baseline for the test's own actions.
    void SetUp() override {
        scene.Load();
        scene.ClearTable();
        scene.Find<Dozer>()->Active = false;
        scene.assets().Get<IntGameEvent>("CollectEvent")->RegisterFunction(
            engine::Action<int>::Of([this](int kind) { collected.push_back(kind); }));
        SideTablesCollider::CoinLost->Add(engine::Action<>::Of([this] { ++lost; }));
        coinsAtStart = Coins(scene);
    }

    // How many times the sound manager played a clip of `cue` ("DropCoin" counts DropCoin_2 too).
    int Played(std::string_view cue) {
        const std::string clip = "sounds/" + std::string(cue);
        // Reads the audio recorder's list of started clips, which covers the whole run since the
        // runtime was made, not just the time since the last call.
        const auto& records = scene.runtime().FindModule<engine::AudioSystem>()->recorder()->records();
        return static_cast<int>(std::count_if(records.begin(), records.end(), [&clip](const engine::AudioRecord& record) {
            if (record.kind != engine::AudioRecord::Kind::Start || !record.clip.starts_with(clip)) return false;
            // The clip must end after the cue or go on with an underscore: `DropCoin` accepts
            // `DropCoin` and `DropCoin_2`, but not a longer name such as `DropCoins`. The prefix
            // check above guarantees that the index is within the string.
            return record.clip.size() == clip.size() || record.clip[clip.size()] == '_';
        }));
    }

    TableScene scene;
    std::vector<int> collected;
    int lost = 0;
    int coinsAtStart = 0;
};

TEST_F(EmptyTableTest, ACoinPushedOverTheFrontEdgeIsWonOnce) {
    // Starts near the front edge, which lies towards negative z, and moves over it at 1.5 units a
    // second, so no pusher is needed.
    engine::GameObject& coin = scene.PlaceCoin({0.5f, 0.05f, -4.6f}, {0.0f, 0.0f, -1.5f}, ObjectType::GoldenCoin);
    scene.Run(3.0);
    // Comparing the whole vector checks the kind and the number together; a second announcement
    // for the same coin would add an element.
    EXPECT_EQ(collected, (std::vector<int>{static_cast<int>(ObjectType::GoldenCoin)}));
    EXPECT_FALSE(coin.activeSelf());
    EXPECT_EQ(scene.ActiveCount(), 0u);
    EXPECT_EQ(lost, 0);
}

TEST_F(EmptyTableTest, ACoinOffASideIsLostOnceAndPaysNothing) {
    engine::GameObject& coin = scene.PlaceCoin({3.2f, 0.05f, -2.2f}, {2.0f, 0.0f, 0.0f});
    scene.Run(3.0);
    EXPECT_EQ(lost, 1);
    EXPECT_TRUE(collected.empty());
    // The balance is compared with the one noted in SetUp, so a lost coin that still paid out
    // would show here.
    EXPECT_EQ(Coins(scene), coinsAtStart);
    EXPECT_FALSE(coin.activeSelf());
    EXPECT_EQ(Played("Holes_FireBurst"), 1) << "it passed the effect trigger";
    EXPECT_EQ(Played("LoseCollectable"), 0);
}

TEST_F(EmptyTableTest, ACollectableOffASideAlsoPlaysTheCollectableLoss) {
    scene.Find<CoinDropSystem>()->SpawnCollectable(1, 1, {3.3f, 0.4f, -2.2f});
    ASSERT_EQ((*ObjectPooler::RuntimeCollectableData)->size(), 1u);
    // The rigid body belongs to the prize's model, not to the pooled object that represents it, so
    // the velocity has to be set on the model.
    engine::GameObject* prize = (*ObjectPooler::RuntimeCollectableData)->front().Model.Get();
    ASSERT_NE(prize, nullptr);
    prize->GetComponent<engine::Rigidbody>()->SetVelocity({2.0f, 0.0f, 0.0f});
    scene.Run(3.0);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(Played("LoseCollectable"), 1);
    EXPECT_TRUE((*ObjectPooler::RuntimeCollectableData)->empty());
}

TEST_F(EmptyTableTest, APrizeModelsBodyLeavesTheSharedListWithThePrize) {
    CoinDropSystem& drop = *scene.Find<CoinDropSystem>();
    drop.SpawnCollectable(0, 2, {0.0f, 0.5f, -1.0f});
    ASSERT_EQ((*ObjectPooler::RuntimeCollectableData)->size(), 1u);
    // Copied, because deactivating the prize below removes its entry from the list, and a
    // reference into the list would be left dangling.
    const RuntimeCollectableData entry = (*ObjectPooler::RuntimeCollectableData)->front();
    auto* body = entry.Model->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    auto bodies = scene.TableBodies();
    // The prize's body shares the list with the coins' bodies although the prize is not counted
    // among the droppables. The pause and the shake work through that list.
    EXPECT_NE(std::find(bodies.begin(), bodies.end(), body), bodies.end());
    EXPECT_EQ(scene.ActiveCount(), 0u) << "a collectable is never a table object";

    entry.GameObject->SetActive(false);
    bodies = scene.TableBodies();
    EXPECT_EQ(std::find(bodies.begin(), bodies.end(), body), bodies.end());

    // A body destroyed behind the pool's back is skipped by the pause and the shake.
    engine::GameObject& coin = scene.PlaceCoin({0.0f, 0.05f, -1.0f});
    ASSERT_EQ(scene.pooler().RuntimeDroppablesRigidbodys->size(), 1u);
    engine::Destroy(*coin.GetComponent<engine::Rigidbody>());
    // Gives the destruction a frame to take effect before the pause and the shake run.
    scene.Frame();
    auto* pause = scene.assets().Get<BoolVariable>("GamePlayPause");
    pause->SetRuntimeValue(true);
    scene.Find<TableManager>()->TableShake();
    pause->SetRuntimeValue(false);
    // TableBodies skips empty handles, so this holds whether the entry has gone from the list or
    // remains with nothing behind it.
    EXPECT_TRUE(scene.TableBodies().empty());
}

TEST(TableScenePauseTest, ThePauseFreezesEveryBodyAndThePusherAndEachWriteReapplies) {
    TableScene scene;
    scene.Load();
    scene.Run(0.5);
    auto* pause = scene.assets().Get<BoolVariable>("GamePlayPause");
    Dozer& dozer = *scene.Find<Dozer>();
    // The write itself freezes the bodies: they are checked straight afterwards, with no frame in
    // between.
    pause->SetRuntimeValue(true);
    const auto bodies = scene.TableBodies();
    ASSERT_FALSE(bodies.empty());
    for (engine::Rigidbody* body : bodies) EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(dozer.Active);
    // The plate's last move was already handed to the physics step; after it nothing moves.
    scene.Run(0.05);
    // The reference position is read after 0.05 s, which is three frames, so that the move already
    // under way is not taken for a failure of the pause.
    const float pusherZ = dozer.transform().position().z;
    scene.Run(1.0);
    EXPECT_FLOAT_EQ(dozer.transform().position().z, pusherZ);

    scene.Find<CoinDropSystem>()->SpawnCoin(ObjectType::SilverCoin);
    // A new coin's body is appended to the shared list, so the last entry is the one just spawned.
    engine::Rigidbody* dropped = scene.TableBodies().back();
    EXPECT_FALSE(dropped->isKinematic()) << "a spawned coin is dynamic even while paused";
    // The variable already holds true. The coin freezes only because listeners run on every write
    // and not just on a change, so a handler that ignored equal values would break this.
    pause->SetRuntimeValue(true);
    EXPECT_TRUE(dropped->isKinematic()) << "writing the same value again re-applies it";

    pause->SetRuntimeValue(false);
    for (engine::Rigidbody* body : scene.TableBodies()) EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(dozer.Active);
    scene.Run(0.5);
    // The pusher has to move again after the pause, not merely be marked active.
    EXPECT_NE(dozer.transform().position().z, pusherZ);
}

class TapTest : public EmptyTableTest {
protected:
    CoinDropSystem& Drop() { return *scene.Find<CoinDropSystem>(); }
};

// A gesture lasts from the first finger down until the last one is up. Finger 2 lands while finger
// 1 is held, and finger 1 lifts while finger 2 is held, so neither starts a new gesture. Only
// after both are up does the next touch drop the second coin.
TEST_F(TapTest, OneGestureDropsOneCoinWhateverTheOtherFingersDo) {
    scene.TapAt(1, {0.0f, 0.0f, 2.0f});
    scene.Frame();
    EXPECT_EQ(Drop().CoinsDropped(), 1);
    // Each dropped coin is paid for from the player's balance.
    EXPECT_EQ(Coins(scene), coinsAtStart - 1);
    scene.Run(0.5);
    scene.TapAt(2, {1.0f, 0.0f, 2.0f});
    scene.Run(0.5);
    scene.TouchUp(1);
    scene.Run(0.5);
    EXPECT_EQ(Drop().CoinsDropped(), 1) << "a finger stays down";
    EXPECT_GE(Played("DropCoin"), 1) << "the coin landed hard enough to be heard";
    scene.TouchUp(2);
    // Lets frames pass with no finger down, so the end of the gesture is seen before the next
    // touch.
    scene.Run(0.2);
    scene.TapAt(1, {-1.0f, 0.0f, 2.0f});
    scene.Run(0.2);
    EXPECT_EQ(Drop().CoinsDropped(), 2);
}

// A press that the interface takes (a panel over the table) never drops a coin; once the
// panel is gone the same tap does.
TEST_F(TapTest, ATapTheInterfaceTakesDropsNoCoin) {
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& panel = engine::GameObject::Create("Panel", &canvas);
    auto& rect = panel.AddComponent<engine::RectTransform>();
    // Anchors at opposite corners stretch the panel over its whole parent, so it covers the tap
    // wherever the landing point falls on the screen.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    panel.AddComponent<engine::Image>();
    // Gives the new canvas and panel a frame before the touch arrives.
    scene.Frame();

    scene.TapAt(1, {0.0f, 0.0f, 2.0f});
    scene.Run(0.2);
    scene.TouchUp(1);
    scene.Run(0.2);
    EXPECT_EQ(Drop().CoinsDropped(), 0);
    // The tap must be turned away before it is accepted, not accepted and then left without a
    // coin.
    EXPECT_EQ(Drop().TapsAccepted(), 0);

    // The finger was lifted above, so the tap that follows is a new gesture and differs from the
    // first only in that the panel is inactive.
    panel.SetActive(false);
    scene.TapAt(1, {0.0f, 0.0f, 2.0f});
    scene.Run(0.2);
    EXPECT_EQ(Drop().CoinsDropped(), 1);
}

TEST_F(TapTest, ATapBeyondTheFarBoundDropsAtTheBoundAndOneOutsideIsRefused) {
    CoinDropSystem& drop = Drop();
    // Aims half an offset beyond the far bound, inside the tolerated strip. With a bound of 3 and
    // an offset of 1, say, the tap lands at z = 3.5 and the coin must appear at z = 3.
    scene.TapAt(1, {0.0f, 0.0f, drop._maxTouchPositionZ + 0.5f * drop._touchOffset});
    // Exactly one frame, because the coin's position is compared with its drop point and would no
    // longer match once it had fallen.
    scene.Frame();
    ASSERT_EQ(drop.CoinsDropped(), 1);
    const RuntimeDroppableData& coin = (*ObjectPooler::RuntimeDroppableData)->back();
    EXPECT_FLOAT_EQ(coin.GameObject->transform().position().z, drop._maxTouchPositionZ);
    EXPECT_FLOAT_EQ(coin.GameObject->transform().position().y, CoinDropSystem::kTapDropHeight);
    scene.TouchUp(1);
    scene.Run(0.2);

    scene.TapAt(1, {0.0f, 0.0f, -3.0f});
    scene.Run(0.2);
    EXPECT_EQ(drop.CoinsDropped(), 1) << "the front of the table takes no taps";
    // Still the one from the first tap: the refused tap is not even counted as accepted.
    EXPECT_EQ(drop.TapsAccepted(), 1);
}

TEST_F(TapTest, OutOfCoinsATapOpensTheDialogueAndSpendsNothing) {
    // Leaves one coin, so the first tap spends it and the second finds a balance of 0. That covers
    // the step to zero as well as the refusal.
    scene.assets().Get<IntVariable>("PlayerCoins")->NewValue(1);
    scene.TapAt(1, {0.0f, 0.0f, 2.0f});
    scene.Run(0.2);
    scene.TouchUp(1);
    scene.Run(0.2);
    EXPECT_EQ(Coins(scene), 0);
    scene.TapAt(1, {0.0f, 0.0f, 2.0f});
    scene.Run(0.2);
    EXPECT_EQ(Coins(scene), 0);
    EXPECT_EQ(Drop().CoinsDropped(), 1);
    // Casting to a reference throws if the registered service is of another type, so the test
    // stops here instead of going on with a null pointer.
    auto& popups = dynamic_cast<GeneralPopupsManager&>(*engine::Services::Get<IGeneralPopups>());
    ASSERT_TRUE(popups.VisibleDialogue());
    EXPECT_EQ(popups.VisibleDialogue()->title_key, "dialog_popup_not_have_coins_title");
    // The finger is held for 0.2 s, about twelve frames, so a dialogue opened on every frame of
    // the press would be counted many times.
    EXPECT_EQ(Drop().NoCoinDialogues(), 1) << "the held finger opens it once";
}

TEST_F(TapTest, NoTapIsTakenWhilePaused) {
    scene.assets().Get<BoolVariable>("GamePlayPause")->SetRuntimeValue(true);
    scene.TapAt(1, {0.0f, 0.0f, 2.0f});
    scene.Run(0.2);
    EXPECT_EQ(Drop().TapsAccepted(), 0);
}

// The saved table as the saver holds it once the start-up has loaded it.
void HoldSavedLayout(std::vector<DroppableData> droppables, std::vector<CollectableData> collectables,
                     bool fromCloud) {
    // Needs a runtime for the new object and has to run before the scene is loaded, when the table
    // chooses its layout. The assignments replace whatever the saver's lists held before.
    engine::GameObject::Create("SaveAndLoadManager").AddComponent<SaveAndLoadManager>();
    SaveAndLoadManager::LoadedDroppables() = std::move(droppables);
    SaveAndLoadManager::LoadedCollectables() = std::move(collectables);
    SaveAndLoadManager::CloudTextLoaded() = fromCloud;
}

// Which layout the table places: the saved one or the initial one, by who is playing.
struct PlacementCase {
    // Becomes the last part of the test's name, which GoogleTest limits to letters, digits and
    // underscores.
    const char* name;
    // True leaves the `FirstTimePlaying` setting unwritten; false stores 1 there before the load.
    bool firstTime;
    bool fromCloud;
    std::vector<ObjectType> saved;
    std::size_t savedCollectables;
    bool initialLayout;        // the initial droppables are placed
    // May be smaller than the number saved, since records of the Collectable type are skipped:
    // three records with one of that type place two objects.
    std::size_t savedPlaced;   // saved droppables placed
    bool savedCollectablesPlaced;
};

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, PlacesTheLayoutItShould) {
    const PlacementCase& c = GetParam();
    TableScene scene;
    std::vector<DroppableData> droppables;
    for (std::size_t i = 0; i < c.saved.size(); ++i) {
        // Spaces the coins one unit apart along x, at -2, -1, 0 and so on, so they do not start
        // inside one another.
        droppables.push_back({{-2.0f + static_cast<float>(i), 0.05f, -1.0f}, {0.0f, 0.0f, 0.0f}, c.saved[i]});
    }
    std::vector<CollectableData> collectables(c.savedCollectables,
                                              CollectableData{{0, 0.3f, 1}, {}, {}, {}, 2, 3});
    // Written after the scene object has installed the settings and before Load reads them.
    if (!c.firstTime) engine::Settings::SetInt("FirstTimePlaying", 1);
    HoldSavedLayout(droppables, collectables, c.fromCloud);
    scene.Load();

    const std::size_t initial = c.initialLayout ? InitialLayoutSize("DroppablesIntialization.txt") : 0;
    EXPECT_EQ(scene.ActiveCount(), initial + c.savedPlaced);
    // The log line must appear exactly when saved droppables are placed, so an unused save must
    // not be reported as loaded.
    EXPECT_EQ(scene.runtime().LogContains("Table Manager : Loading data"), c.savedPlaced > 0);
    std::size_t savedPrizes = 0;
    for (const RuntimeCollectableData& prize : **ObjectPooler::RuntimeCollectableData) {
        // Collection 2 with collectable 3 is the pair given to the saved records above, which
        // tells them apart from prizes placed by the initial layout.
        if (prize.CollectionId == 2 && prize.CollectableId == 3) ++savedPrizes;
    }
    EXPECT_EQ(savedPrizes, c.savedCollectablesPlaced ? c.savedCollectables : 0u);
}

// Together the cases fix the choice. On a first run a save counts only if it came from the cloud,
// and then one record is enough. For a returning player a single droppable record gives way to the
// initial layout, while the saved prizes are placed all the same. Three records are enough to use
// the save.
INSTANTIATE_TEST_SUITE_P(
    TableManager, PlacementTest,
    ::testing::Values(
        PlacementCase{"FirstRunIgnoresALocalSave", true, false, {ObjectType::SilverCoin, ObjectType::SilverCoin}, 1,
                      true, 0, false},
        PlacementCase{"FirstRunTakesACloudSaveOfOneRecord", true, true, {ObjectType::GoldenCoin}, 1, false, 1, true},
        PlacementCase{"ReturningPlayerWithOneRecordGetsTheInitialLayoutAndTheSavedPrizes", false, false,
                      {ObjectType::SilverCoin}, 2, true, 0, true},
        PlacementCase{"ReturningPlayerSkipsSavedCollectableRecords", false, false,
                      {ObjectType::SilverCoin, ObjectType::Collectable, ObjectType::XpCoin}, 0, false, 2, true}),
    [](const ::testing::TestParamInfo<PlacementCase>& param) { return std::string(param.param.name); });

// A crafted or damaged layout of thousands of coins (a column at one spot here) would take
// minutes and gigabytes to settle: the table places as many as it holds, and says so once.
TEST(TableLayoutCapTest, ALayoutLongerThanTheTableHoldsPlacesOnlyTheFirstOnes) {
    TableScene scene;
    std::vector<DroppableData> droppables;
    for (int i = 0; i < 2000; ++i) {
        // Record i lies at a height of 0.05 + 0.1 * i, so the height identifies the record: number
        // 10 is at 1.05. The tolerance of 0.05 used below is half a step, too little to confuse
        // two neighbours.
        droppables.push_back({{0.0f, 0.05f + 0.1f * static_cast<float>(i), 1.0f}, {}, ObjectType::SilverCoin});
    }
    const std::vector<CollectableData> collectables(3, CollectableData{{0, 0.3f, 1}, {}, {}, {}, 2, 3});
    engine::Settings::SetInt("FirstTimePlaying", 1);
    HoldSavedLayout(droppables, collectables, false);
    scene.Load();

    const auto cap = static_cast<std::size_t>(scene.Find<TableManager>()->_maxLayoutObjects);
    // The layout has to exceed the limit, or the checks that follow would not exercise it.
    ASSERT_LT(cap, droppables.size());
    EXPECT_EQ(scene.ActiveCount(), cap);
    // The first ones, in order: the last placed is the cap's record, not one further up.
    EXPECT_NEAR((**ObjectPooler::RuntimeDroppableData).back().GameObject->transform().position().y,
                droppables[cap - 1].Position.y, 0.05f);
    // The coins alone use up the limit, so none of the three saved prizes finds room.
    EXPECT_TRUE((**ObjectPooler::RuntimeCollectableData).empty()) << "the prizes come after the coins";
    EXPECT_EQ(scene.runtime().LogCount("objects the table can hold"), 1u);
}

// A headless player taps the table for a while: coins fall over the front steadily, none
// sinks into the table or the pusher, and once play stops the pile falls asleep.
TEST(TableAutoplayTest, APlayedTableStaysCalmAndFallsAsleep) {
    TableScene scene;
    scene.Load();
    auto& player = engine::GameObject::Create("AutoPlayer").AddComponent<AutoPlayer>();
    scene.Run(30.0);
    // Removes the player before the checks, so no further taps disturb the pile while it settles.
    engine::Destroy(player.gameObject());

    const CoinDropSystem& drop = *scene.Find<CoinDropSystem>();
    // Two taps a second for 30 s would be 60; the bound of 55 leaves some slack.
    EXPECT_GE(drop.TapsAccepted(), 55) << "about two taps a second";
    int won = 0;
    // Adds up the won counts of all kinds, as it does not matter here which coins fell.
    for (int count : TableStatistics::Won()) won += count;
    EXPECT_GE(won, 25) << "coins fall over the front steadily";

    const Dozer& dozer = *scene.Find<Dozer>();
    const float pusherZ = dozer.transform().position().z;
    for (const RuntimeDroppableData& entry : **ObjectPooler::RuntimeDroppableData) {
        const glm::vec3 p = entry.GameObject->transform().position();
        // The limits keep coins that are falling past an edge out of the check, since those may
        // rightly be below the table top at y = 0.
        const bool overTable = std::abs(p.x) < 3.5f && p.z > -3.0f && p.z < 7.5f;
        EXPECT_FALSE(overTable && p.y < 0.0f) << "a coin sank into the table at " << p.x << ", " << p.y << ", " << p.z;
        // A box centred on the pusher's position along z, so it follows the plate. No frame runs
        // between reading that position and this loop, so the coins and the pusher are compared at
        // the same moment.
        const bool inPusher = std::abs(p.x) < 3.4f && p.y > -0.45f && p.y < 0.45f && std::abs(p.z - pusherZ) < 2.45f;
        EXPECT_FALSE(inPusher) << "a coin went into the pusher at " << p.x << ", " << p.y << ", " << p.z;
    }

    scene.Find<Dozer>()->Active = false;
    scene.Run(10.0);
    const auto bodies = scene.TableBodies();
    const auto asleep = std::count_if(bodies.begin(), bodies.end(), [](engine::Rigidbody* body) { return body->IsSleeping(); });
    // Up to 5% may still be awake: with 200 bodies, at least 190 must sleep.
    EXPECT_GE(static_cast<double>(asleep), 0.95 * static_cast<double>(bodies.size()));
}

TEST(TableDataTest, EveryCollectableModelHasABodyAndATaggedCollider) {
    // Constructed but not loaded: the prefabs need a runtime with the game's modules, not a built
    // scene.
    TableScene scene;
    for (int collection = 0; collection < 3; ++collection) {
        for (int collectable = 0; collectable < 4; ++collectable) {
            // Covers 3 collections of 4 models, 12 paths in all, and the path is added to each
            // failure to show which model is wrong.
            const std::string path = fmt::format(Collectable::kModelPath, collection, collectable);
            engine::GameObject* model = engine::PrefabLoader::Load(path);
            ASSERT_NE(model, nullptr) << path;
            // The body, the collider and the tag must be on the model's root object, since it is
            // asked directly and its children are not searched.
            EXPECT_NE(model->GetComponent<engine::Rigidbody>(), nullptr) << path;
            EXPECT_NE(model->GetComponent<engine::Collider>(), nullptr) << path;
            EXPECT_TRUE(model->CompareTag(Droppable::kColliderTag)) << path;
        }
    }
}

TEST(TableCaptureTest, TheCapturedLayoutReadsBackAsTheTable) {
    TableScene scene;
    scene.Load();
    scene.Run(1.0);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "coinpusher_capture_test";
    // The capture gets its own folder, so the shipped layout files stay untouched. Creating it
    // again after an earlier run is no error.
    std::filesystem::create_directories(folder / "Json");
    auto& capture = engine::GameObject::Create("InitlializeCoinsManager").AddComponent<InitlializeCoinsManager>();
    capture._dataFolder = folder;
    ASSERT_TRUE(capture.SaveCoinPlaces());

    // The stream closes when the lambda returns, so both files are released before the folder is
    // removed at the end.
    auto read = [&folder](const char* file) {
        std::ifstream in(folder / file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const auto droppables = JsonHelper::FromJson<DroppableData>(read(InitlializeCoinsManager::kDroppablesFile), "capture");
    const auto collectables =
        JsonHelper::FromJson<CollectableData>(read(InitlializeCoinsManager::kCollectablesFile), "capture");
    ASSERT_TRUE(droppables && collectables);
    // No frame runs between the capture and this comparison, so the live lists still hold what was
    // written.
    EXPECT_EQ(droppables->size(), scene.ActiveCount());
    EXPECT_EQ(collectables->size(), (*ObjectPooler::RuntimeCollectableData)->size());
    // The logged total covers both lists: 200 droppables and 3 prizes would give `0 - 203`.
    EXPECT_TRUE(scene.runtime().LogContains(fmt::format("0 - {}", droppables->size() + collectables->size())));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game::test
