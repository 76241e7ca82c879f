/*
 * Drives a saver through whole games held in memory: a test sets variables and puts objects into
 * the pool's lists, triggers a save, and compares the stored keys with the data the saver holds.
 * Saves are started directly, by the save cycle, by a pause, or spread over frames; loads come
 * from the local store or from a cloud text. The held tables, the inventory and the cloud flags
 * are reached through static functions, so they belong to no single saver object. A test that
 * changes the store after the saver woke therefore clears that cache before it loads, while other
 * tests fill the store first and build the saver last.
 */
#include "game/persistence/SaveAndLoadManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SettingsModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/persistence/StoredState.h"
#include "game/table/Dozer.h"
#include "game/table/ObjectPooler.h"
#include "game/table/TableManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::Settings;

// A game on a memory store with a saver of five ints (index 2 null), two floats and two
// bools, and table objects that the test puts in the pool's lists itself.
struct SaverGame {
    // The store is a parameter so that a fixture can pass in one that records its writes. The
    // settings module goes into the runtime before the variables are loaded and before the pool is
    // built.
    explicit SaverGame(std::unique_ptr<engine::SettingsStore> store = std::make_unique<engine::MemorySettingsStore>()) {
        runtime_.AddModule(std::make_unique<engine::SettingsModule>(std::move(store)));
        // Three loops are needed because a braced list of pointers must have one element type, and
        // the int, float and bool variables are different types.
        for (auto* variable : {&coins_, &gems_, &level_, &xp_}) variable->OnLoad();
        for (auto* variable : {&music_, &sfx_}) variable->OnLoad();
        for (auto* variable : {&mute_, &vibration_}) variable->OnLoad();
        // The game scene's pool with its pools built: there is a table to save.
        table_ = &engine::GameObject::Create("ObjectPooler");
        auto& pooler = table_->AddComponent<ObjectPooler>();
        pooler._pools = {Pool{ObjectType::SilverCoin, nullptr, 0}};
        pooler.InitializePools();
    }

    // As data builds it: every field set before it wakes.
    SaveAndLoadManager& MakeSaver(float saveDuration = 10.0f) {
        engine::GameObject& object = engine::GameObject::Create("Saver");
        // On an inactive object the new component does not wake inside AddComponent;
        // SetActive(true) further down wakes it with its fields filled. FirstTimePlaying is read
        // at that moment, so a test stores it before this call or follows it with ClearCache.
        object.SetActive(false);
        auto& saver = object.AddComponent<SaveAndLoadManager>();
        saver._inGameSaveDuration = saveDuration;
        // The position in this list is the number in the stored key: coins 0, gems 1, nothing at
        // 2, level 3, xp 4. Moving an entry would change the keys that most tests name literally.
        saver._playerPropertiesIntVariables = {engine::Ref<IntVariable>(coins_), engine::Ref<IntVariable>(gems_),
                                               nullptr, engine::Ref<IntVariable>(level_),
                                               engine::Ref<IntVariable>(xp_)};
        saver._playerPropertiesFloatVariables = {engine::Ref<FloatVariable>(music_), engine::Ref<FloatVariable>(sfx_)};
        saver._playerPropertiesBoolVariables = {engine::Ref<BoolVariable>(mute_),
                                                engine::Ref<BoolVariable>(vibration_)};
        object.SetActive(true);
        return saver;
    }

    // Puts an entry straight into the pool's static list, bypassing the pool's own spawning. The
    // returned object lets a test deactivate or destroy it while its entry is in the list.
    engine::GameObject& PutOnTable(const glm::vec3& position, ObjectType type = ObjectType::SilverCoin) {
        engine::GameObject& object = engine::GameObject::Create("Coin");
        object.transform().SetPosition(position);
        (**ObjectPooler::RuntimeDroppableData).push_back({engine::Ref<engine::GameObject>(object), type});
        return object;
    }

    // A prize whose model sits turned inside it (or has moved to `modelPosition` in it), as the
    // pool places one.
    void PutPrizeOnTable(const glm::vec3& position, int collectionId, int collectableId,
                         const glm::vec3& modelPosition = {}) {
        // The prize itself is not turned, so the model's world position is `position` plus
        // `modelPosition`. The model's local turn of 90 degrees gives a saved record something
        // other than zero to carry.
        engine::GameObject& prize = engine::GameObject::Create("Collectable");
        prize.transform().SetPosition(position);
        engine::GameObject& model = engine::GameObject::Create("Model", &prize);
        model.transform().SetLocalPosition(modelPosition);
        model.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        (**ObjectPooler::RuntimeCollectableData)
            .push_back({engine::Ref<engine::GameObject>(prize), engine::Ref<engine::GameObject>(model), collectionId,
                        collectableId});
    }

    // The game scene's table: its top at y = 0 and its plate at `plateZ`.
    void PutTableManager(float plateZ) {
        runtime_.AddModule(std::make_unique<engine::PhysicsWorld>());
        engine::GameObject& surface = engine::GameObject::Create("Surface");
        // With its centre at y = -0.5 and a height of 1 the box reaches up to y = 0. Its footprint
        // runs from x = -3.5 to 3.5 and from z = 2.25 - 5.25 = -3 to z = 2.25 + 5.25 = 7.5, and
        // the coins that fall off in the tests are placed just beyond these edges.
        surface.transform().SetPosition({0.0f, -0.5f, 2.25f});
        auto& box = surface.AddComponent<engine::BoxCollider>();
        box.SetSize({7.0f, 1.0f, 10.5f});
        engine::GameObject& plate = engine::GameObject::Create("Pusher");
        plate.transform().SetPosition({0.0f, 0.0f, plateZ});
        auto& table = engine::GameObject::Create("TableManager").AddComponent<TableManager>();
        table._surface = box;
        auto& dozer = plate.AddComponent<Dozer>();
        // The dozer is switched off so that the plate is still at `plateZ` after the frames a
        // spread-out save needs; the test expects exactly that number in the store.
        dozer.Active = false;
        table._dozer = dozer;
    }

    // Runs single frames of a sixtieth of a second. Spread-out saves advance by frames, so tests
    // count in these steps instead of in seconds.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime_.Frame(1.0f / 60.0f);
    }

    // Adds up HasKey results, each counting as 0 or 1, over the five indexes. A full save gives 4
    // and not 5, since the null entry at index 2 never gets a key.
    std::size_t IntKeys() const {
        std::size_t keys = 0;
        for (int i = 0; i < 5; ++i) keys += Settings::HasKey("PlayerPropertiesInt_" + std::to_string(i));
        return keys;
    }

    // Declared first, so it is constructed before the variables below and destroyed after them.
    // Members are built in declaration order, and the constructor body needs the runtime and the
    // variables alike.
    engine::Runtime runtime_{1};
    engine::GameObject* table_ = nullptr;
    IntVariable coins_{"PlayerCoins", 100};
    IntVariable gems_{"PlayerGems", 0};
    IntVariable level_{"PlayerLevel", 1};
    IntVariable xp_{"PlayerXp", 0};
    FloatVariable music_{"MusicVolume", 1.0f};
    FloatVariable sfx_{"SfxVolume", 1.0f};
    BoolVariable mute_{"MusicMute", false};
    BoolVariable vibration_{"VibrationMute", false};
};

// Protected inheritance still lets the test bodies use the game's members directly, because each
// TEST_F body belongs to a class derived from this one. Each test gets a fresh game.
class SaverTest : public ::testing::Test, protected SaverGame {};

TEST_F(SaverTest, EachVariableIsStoredUnderItsIndexAndANullEntryKeepsItsIndex) {
    SaveAndLoadManager& saver = MakeSaver();
    // Writing numbers is off until a load has run. This test saves without loading, so it turns
    // the switch on by hand.
    saver.SavingPropertiesEnabled = true;
    coins_.NewValue(250);
    gems_.NewValue(3);
    level_.NewValue(7);
    xp_.NewValue(40);
    // Floats are stored as whole hundredths with the rest cut off: 1.239 becomes 123.9 and is
    // stored as 123, where rounding would give 124. The negative value below checks the sign: -0.5
    // becomes -50.
    music_.NewValue(1.239f);
    sfx_.NewValue(-0.5f);
    mute_.SetRuntimeValue(true);
    saver.SavePlayerProperties();

    EXPECT_EQ(Settings::GetInt("PlayerPropertiesInt_0"), 250);
    EXPECT_EQ(Settings::GetInt("PlayerPropertiesInt_1"), 3);
    EXPECT_FALSE(Settings::HasKey("PlayerPropertiesInt_2"));
    EXPECT_EQ(Settings::GetInt("PlayerPropertiesInt_3"), 7);
    EXPECT_EQ(Settings::GetInt("PlayerPropertiesInt_4"), 40);
    EXPECT_EQ(Settings::GetInt("PlayerPropertiesFloat_0"), 123);
    EXPECT_EQ(Settings::GetInt("PlayerPropertiesFloat_1"), -50);
    EXPECT_EQ(Settings::GetInt("PlayerPropertiesBool_0"), 1);
    EXPECT_EQ(Settings::GetInt("PlayerPropertiesBool_1"), 0);
    EXPECT_TRUE(runtime_.LogContains("SAVIN PLAYER PROPERTIEs"));
    // The cloud keeps a slot for the null entry too, holding 0.
    EXPECT_EQ(saver.SavePlayerPropertiesJson(), R"({"Properties":[250,3,0,7,40,123,-50,1,0]})");

    // The saver woke without this key and took the game for a first one, which ignores stored
    // numbers. Clearing the cache makes it read the key again. The music variable is then set to
    // 0, so the 1.23 expected below can come from nowhere but the stored 123.
    Settings::SetInt("FirstTimePlaying", 1);
    SaveAndLoadManager::ClearCache();
    music_.NewValue(0.0f);
    saver.LoadPlayerProperties();
    EXPECT_EQ(music_.RuntimeValue(), 1.23f);
    EXPECT_EQ(sfx_.RuntimeValue(), -0.5f);
}

// A player key that holds a text (a damaged or hand-edited store) is no number: the
// variable keeps its start value instead of reading as 0, and the log names the key.
TEST_F(SaverTest, AStoredTextWhereANumberBelongsCountsAsAbsent) {
    SaveAndLoadManager& saver = MakeSaver();
    Settings::SetInt("FirstTimePlaying", 1);
    SaveAndLoadManager::ClearCache();
    coins_.NewValue(100);
    Settings::SetString("PlayerPropertiesInt_0", "abc");
    // A good number right after the damaged one shows that the load goes on to the next index
    // instead of giving up at the first bad key.
    Settings::SetInt("PlayerPropertiesInt_1", 9);
    saver.LoadPlayerProperties();
    EXPECT_EQ(coins_.RuntimeValue(), 100);
    EXPECT_EQ(gems_.RuntimeValue(), 9);
    EXPECT_TRUE(runtime_.LogContains("PlayerPropertiesInt_0 holds no whole number"));
}

// The two switches and the log line they should give. The line names savePlayerProperties first
// and the runtime switch second, so the two mixed cases would catch a swapped order.
struct SavingCase {
    bool savePlayerProperties;
    bool enabled;
    const char* line;
};

class SavingSwitchTest : public SaverTest, public ::testing::WithParamInterface<SavingCase> {};

// Tries the immediate save and the spread-out one under the same switches. The spread-out save
// handles one of the 5 + 2 + 2 = 9 entries a frame, so ten frames are enough for it to reach the
// last one, PlayerPropertiesBool_1.
TEST_P(SavingSwitchTest, WritesOnlyWithBothOnAndLogsBoth) {
    const SavingCase& c = GetParam();
    SaveAndLoadManager& saver = MakeSaver();
    saver._savePlayerProperties = c.savePlayerProperties;
    saver.SavingPropertiesEnabled = c.enabled;
    saver.SavePlayerProperties();
    saver.ManualSaveProperties(true);
    Frames(10);
    EXPECT_TRUE(runtime_.LogContains(c.line));
    EXPECT_EQ(IntKeys(), c.savePlayerProperties && c.enabled ? 4u : 0u);
    EXPECT_EQ(Settings::HasKey("PlayerPropertiesBool_1"), c.savePlayerProperties && c.enabled);
}

INSTANTIATE_TEST_SUITE_P(Flags, SavingSwitchTest,
                         ::testing::Values(SavingCase{true, false, "Saving player properties - True - False"},
                                           SavingCase{false, true, "Saving player properties - False - True"},
                                           SavingCase{false, false, "Saving player properties - False - False"},
                                           SavingCase{true, true, "Saving player properties - True - True"}));

TEST_F(SaverTest, NoNumberIsWrittenBeforeTheyWereLoaded) {
    SaveAndLoadManager& saver = MakeSaver();
    EXPECT_FALSE(saver.SavingPropertiesEnabled);
    // Going to the background is a save trigger that can come before the load. Writing then would
    // put the variables' start values over the numbers of the last game.
    saver.OnApplicationPause(true);
    EXPECT_EQ(IntKeys(), 0u);
    saver.LoadPlayerProperties();
    EXPECT_TRUE(saver.SavingPropertiesEnabled);
}

// One start situation and whether the stored numbers should reach the variables. `fromCloud` says
// that the cloud's numbers are already in place, which local ones must not replace.
struct LoadCase {
    const char* name;
    bool returning;  // "FirstTimePlaying" is 1
    bool fromCloud;
    bool savePlayerProperties;
    bool applied;
};

class LoadPropertiesTest : public SaverTest, public ::testing::WithParamInterface<LoadCase> {};

// Store, flag and variables are prepared before the saver wakes. Each checked variable differs
// between its start value and its stored value, so an applied load and a skipped one can be told
// apart; 75, for instance, would turn the sound volume from 1.0 into 0.75.
TEST_P(LoadPropertiesTest, TakesTheStoredNumbersOnlyForAReturningLocalGame) {
    const LoadCase& c = GetParam();
    Settings::SetInt("PlayerPropertiesInt_0", 42);
    Settings::SetInt("PlayerPropertiesFloat_1", 75);
    Settings::SetInt("PlayerPropertiesBool_0", 1);
    Settings::SetInt("PlayerPropertiesBool_1", 2);  // only 1 is true
    // Starts as true so that the stored 2 has a visible effect: an applied load turns it to false,
    // a skipped one leaves it true. That is why the expectation below is the negation of
    // `applied`.
    vibration_.SetRuntimeValue(true);
    if (c.returning) Settings::SetInt("FirstTimePlaying", 1);
    SaveAndLoadManager::PlayerPropertiesLoadedFromCloud() = c.fromCloud;
    SaveAndLoadManager& saver = MakeSaver();
    saver._savePlayerProperties = c.savePlayerProperties;
    saver.LoadPlayerProperties();

    EXPECT_EQ(coins_.RuntimeValue(), c.applied ? 42 : 100);
    EXPECT_EQ(sfx_.RuntimeValue(), c.applied ? 0.75f : 1.0f);
    EXPECT_EQ(mute_.RuntimeValue(), c.applied);
    EXPECT_EQ(vibration_.RuntimeValue(), !c.applied);
    EXPECT_EQ(level_.RuntimeValue(), 1) << "a missing key keeps the start value";
    EXPECT_EQ(music_.RuntimeValue(), 1.0f);
    // Expected in every case, including those that apply nothing: the load ends with saving
    // switched on, whether or not stored numbers were taken.
    EXPECT_TRUE(saver.SavingPropertiesEnabled);
}

// The first case meets all three conditions, and each of the others breaks exactly one of them. A
// condition dropped from the load would therefore fail the one case that carries its name.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadPropertiesTest,
    ::testing::Values(LoadCase{"Returning", true, false, true, true}, LoadCase{"FirstGame", false, false, true, false},
                      LoadCase{"NumbersFromTheCloud", true, true, true, false},
                      LoadCase{"SavingOff", true, false, false, false}),
    [](const ::testing::TestParamInfo<LoadCase>& param) { return std::string(param.param.name); });

// The call itself writes nothing; the first index comes with the next frame. After five frames the
// ints are done and no float has been written, and four more frames cover two floats and two
// bools.
TEST_F(SaverTest, TheSpreadOutPropertiesSaveWritesOneIndexAFrame) {
    SaveAndLoadManager& saver = MakeSaver();
    saver.SavingPropertiesEnabled = true;
    saver.ManualSaveProperties(true);
    EXPECT_EQ(IntKeys(), 0u);
    for (std::size_t keys : {1u, 2u, 2u, 3u, 4u}) {
        Frames(1);
        EXPECT_EQ(IntKeys(), keys) << "the null entry at index 2 takes its frame too";
    }
    EXPECT_FALSE(Settings::HasKey("PlayerPropertiesFloat_0"));
    Frames(4);
    EXPECT_TRUE(Settings::HasKey("PlayerPropertiesBool_1"));
}

TEST_F(SaverTest, TheSaveCycleWritesNumbersAndTable) {
    // A cycle of one second keeps the test short. Nothing may be stored after 0.9 s; at 0.9 + 0.5
    // = 1.4 s the first save is due and the second is not yet.
    SaveAndLoadManager& saver = MakeSaver(1.0f);
    // Without this load the cycle would leave out the numbers, because writing them is still
    // switched off.
    saver.LoadPlayerProperties();
    PutOnTable({1.0f, 0.0f, 2.0f});
    runtime_.RunFor(0.9);
    EXPECT_FALSE(Settings::HasKey("ActiveDroppablesState"));
    runtime_.RunFor(0.5);
    EXPECT_EQ(Settings::GetInt("PlayerPropertiesInt_3"), 1);
    ASSERT_TRUE(SaveAndLoadManager::LoadedDroppables());
    EXPECT_EQ(SaveAndLoadManager::LoadedDroppables()->size(), 1u);
    // No prize was put down, yet the key is there: an empty list is written as a list, so it
    // differs from a table that was never saved.
    EXPECT_TRUE(Settings::HasKey("ActiveCollectablesState"));
    ASSERT_TRUE(saver.LastSaveTime());
}

TEST_F(SaverTest, GoingToTheBackgroundSavesNumbersAndTableAtOnce) {
    SaveAndLoadManager& saver = MakeSaver();
    saver.LoadPlayerProperties();
    PutOnTable({1.0f, 0.0f, 2.0f});
    // Coming back to the foreground must not save. The later pause has to write everything within
    // the call, as no frame runs between it and the checks; a paused application may not get
    // another one.
    runtime_.SetApplicationPaused(false);
    EXPECT_FALSE(Settings::HasKey("ActiveDroppablesState"));
    runtime_.SetApplicationPaused(true);
    EXPECT_EQ(Settings::GetInt("PlayerPropertiesInt_0"), 100);
    EXPECT_TRUE(Settings::HasKey("ActiveDroppablesState"));
    EXPECT_TRUE(Settings::HasKey("ActiveCollectablesState"));
}

// What the pool's list may hold by the time of a save: only objects still on the table are
// saved; nothing leaves an all-zero record behind.
TEST_F(SaverTest, OnlyObjectsStillOnTheTableAreSaved) {
    // The list mixes a live coin, a deactivated one, two destroyed ones and another live coin
    // added after a frame has passed. The expected records are the first and the last, in list
    // order, so skipped entries must leave no gap between them.
    SaveAndLoadManager& saver = MakeSaver();
    PutOnTable({1.0f, 0.5f, 2.0f}, ObjectType::GoldenCoin);
    PutOnTable({3.0f, 0.5f, 4.0f}).SetActive(false);
    engine::Destroy(PutOnTable({5.0f, 0.5f, 6.0f}));
    engine::GameObject& released = PutOnTable({7.0f, 0.5f, 8.0f});
    engine::Destroy(released);
    Frames(1);
    PutOnTable({9.0f, 0.5f, 10.0f}, ObjectType::XpCoin);
    saver.SaveActiveObjectsState();

    const std::vector<DroppableData> expected{{{1.0f, 0.5f, 2.0f}, {}, ObjectType::GoldenCoin},
                                              {{9.0f, 0.5f, 10.0f}, {}, ObjectType::XpCoin}};
    // The saver's held copy and the stored text are checked against the same records. A later load
    // may be answered from the held copy, so the two must not drift apart.
    EXPECT_EQ(SaveAndLoadManager::LoadedDroppables(), expected);
    EXPECT_EQ(StoredState::ReadDroppables(Settings::GetString("ActiveDroppablesState"), "test"), expected);
}

TEST_F(SaverTest, TheSpreadOutTableSaveSkipsWhatLeftTheTableAfterItsCopy) {
    SaveAndLoadManager& saver = MakeSaver();
    PutOnTable({1.0f, 0.5f, 2.0f});
    engine::GameObject& collected = PutOnTable({3.0f, 0.5f, 4.0f});
    engine::GameObject& destroyed = PutOnTable({5.0f, 0.5f, 6.0f});
    // The list is copied during this call, while all three coins are on the table. Two of them
    // leave before the first frame, so the save has to look at each object again when its turn
    // comes and cannot rely on the copy alone.
    saver.ManualSaveActiveObjectsState(true);
    collected.SetActive(false);
    engine::Destroy(destroyed);
    Frames(6);
    const std::vector<DroppableData> expected{{{1.0f, 0.5f, 2.0f}, {}, ObjectType::SilverCoin}};
    EXPECT_EQ(SaveAndLoadManager::LoadedDroppables(), expected);
}

TEST_F(SaverTest, ASecondSpreadOutTableSaveStopsTheFirst) {
    SaveAndLoadManager& saver = MakeSaver();
    PutOnTable({1.0f, 0.5f, 2.0f});
    // The waking saver has already started its save cycle, so that routine is counted here and the
    // checks below look at the difference.
    const std::size_t cycleOnly = runtime_.routines().Count();
    saver.ManualSaveActiveObjectsState(true);
    EXPECT_EQ(runtime_.routines().Count(), cycleOnly + 1);
    // The count stays at one above the cycle, so the new save replaced the running one instead of
    // joining it. Two at once would each write a table, copied at different moments.
    saver.ManualSaveActiveObjectsState(true);
    EXPECT_EQ(runtime_.routines().Count(), cycleOnly + 1);
    Frames(6);
    EXPECT_EQ(runtime_.routines().Count(), cycleOnly);
    EXPECT_TRUE(Settings::HasKey("ActiveCollectablesState"));
}

// A memory store that also keeps how each write came: alone, or in a batch with others.
class RecordingStore final : public engine::SettingsStore {
public:
    std::vector<std::string> singleWrites;
    std::vector<Batch> batches;

private:
    // The overrides are private because the settings code calls them through the base class; the
    // tests read the two public records instead.
    std::optional<Value> Load(std::string_view key) const override {
        const auto it = values_.find(key);
        return it == values_.end() ? std::nullopt : std::optional<Value>(it->second);
    }
    void Store(std::string_view key, const Value& value) override {
        singleWrites.emplace_back(key);
        values_.insert_or_assign(std::string(key), value);
    }
    // Keeps the whole batch as one entry and leaves `singleWrites` alone. This split is what lets
    // a test tell two keys written together from two written one after the other.
    void StoreAll(const Batch& batch) override {
        batches.push_back(batch);
        for (const auto& [key, value] : batch.writes()) values_.insert_or_assign(key, value);
    }
    // Looks the key up first and erases by iterator, because std::map has no erase by string_view
    // before C++23. A key that is not there is left as a plain no-op.
    void Erase(std::string_view key) override {
        if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
    }
    void EraseAll() override { values_.clear(); }

    // std::less<> lets find take a string_view directly, without building a std::string for each
    // lookup.
    std::map<std::string, Value, std::less<>> values_;
};

// One way of saving the table, run through the same checks as the others. A plain function pointer
// is enough since the lambdas capture nothing; the game is passed along for a save that needs
// frames to finish.
struct TableSave {
    const char* name;
    void (*save)(SaveAndLoadManager& saver, SaverGame& game);
};

class TableSaveTest : public ::testing::TestWithParam<TableSave>, protected SaverGame {
protected:
    // The store goes in through the base constructor, so the runtime's settings module owns it
    // from the start and every write of the test passes through it.
    TableSaveTest() : SaverGame(std::make_unique<RecordingStore>()) {}

    // The cast is unchecked. It holds because the constructor above put a RecordingStore into this
    // module.
    RecordingStore& store() { return static_cast<RecordingStore&>(runtime_.FindModule<engine::SettingsModule>()->store()); }
};

// The coins and the prizes of one moment go into the store together, so a crash can never
// pair new coins with the prizes of the save before.
TEST_P(TableSaveTest, WritesCoinsAndPrizesInOneBatch) {
    SaveAndLoadManager& saver = MakeSaver();
    PutOnTable({1.0f, 0.5f, 2.0f}, ObjectType::GoldenCoin);
    PutPrizeOnTable({3.0f, 0.5f, 4.0f}, 2, 5);
    GetParam().save(saver, *this);

    const std::vector<DroppableData> coins{{{1.0f, 0.5f, 2.0f}, {}, ObjectType::GoldenCoin}};
    // The prize itself is unturned, so its angles are zero, and the 90 degrees of its model stand
    // in the fourth field. 2 and 5 are the collection id and the collectable id.
    const std::vector<CollectableData> prizes{{{3.0f, 0.5f, 4.0f}, {}, {}, {0.0f, 90.0f, 0.0f}, 2, 5}};
    for (const std::string& key : store().singleWrites) {
        EXPECT_NE(key, SaveAndLoadManager::kDroppablesKey);
        EXPECT_NE(key, SaveAndLoadManager::kCollectablesKey);
    }
    ASSERT_EQ(store().batches.size(), 1u);
    const auto& writes = store().batches.front().writes();
    // Two writes and no third: this game has no table manager, so there is no plate whose position
    // could be saved. std::get below throws if a value is not a text, which also fails the test.
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].first, SaveAndLoadManager::kDroppablesKey);
    EXPECT_EQ(StoredState::ReadDroppables(std::get<std::string>(writes[0].second), "test"), coins);
    EXPECT_EQ(writes[1].first, SaveAndLoadManager::kCollectablesKey);
    EXPECT_EQ(StoredState::ReadCollectables(std::get<std::string>(writes[1].second), "test"), prizes);
    EXPECT_EQ(SaveAndLoadManager::LoadedDroppables(), coins);
    EXPECT_EQ(SaveAndLoadManager::LoadedCollectables(), prizes);
}

// What is falling off the table (below its top; a prize by where its model went) is won or
// lost a moment later: it is not saved. The plate's place goes into the same batch.
TEST_P(TableSaveTest, LeavesOutWhatFallsOffTheTableAndKeepsThePlateWithTheCoins) {
    SaveAndLoadManager& saver = MakeSaver();
    PutTableManager(3.25f);
    // All three are above the table's top at y = 0, the first by just 0.04, so a coin lying flat
    // must not count as falling. The two coins added after them are below it: one past the edge at
    // z = -3, the other past the edge at x = -3.5.
    const std::vector<DroppableData> kept{{{1.0f, 0.04f, 2.0f}, {}, ObjectType::SilverCoin},
                                          {{0.5f, 0.54f, 3.0f}, {}, ObjectType::GoldenCoin},
                                          {{-1.0f, 3.0f, 1.0f}, {}, ObjectType::XpCoin}};
    for (const DroppableData& coin : kept) PutOnTable(coin.Position, coin.PoolTag);
    PutOnTable({0.0f, -0.3f, -3.2f});
    PutOnTable({-3.8f, -1.0f, -2.0f});
    // Both prizes stand at y = 6, so their own positions would keep both. The first model is at 6
    // - 5.5 = 0.5, above the top, and is kept; the second is at 6 - 7 = -1 and z = 1.5 - 5 = -3.5,
    // so it is left out.
    PutPrizeOnTable({1.0f, 6.0f, 1.5f}, 2, 5, {0.0f, -5.5f, 0.0f});
    PutPrizeOnTable({0.0f, 6.0f, 1.5f}, 2, 6, {0.0f, -7.0f, -5.0f});
    GetParam().save(saver, *this);

    EXPECT_EQ(SaveAndLoadManager::LoadedDroppables(), kept);
    ASSERT_EQ(SaveAndLoadManager::LoadedCollectables()->size(), 1u);
    EXPECT_EQ(SaveAndLoadManager::LoadedCollectables()->front().CollectableId, 5);
    ASSERT_EQ(store().batches.size(), 1u);
    const auto& writes = store().batches.front().writes();
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[2].first, SaveAndLoadManager::kPusherPositionKey);
    EXPECT_FLOAT_EQ(std::get<float>(writes[2].second), 3.25f);
    EXPECT_EQ(SaveAndLoadManager::LoadedPusher(), 3.25f);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, TableSaveTest,
    ::testing::Values(TableSave{"AtOnce", [](SaveAndLoadManager& saver, SaverGame&) { saver.SaveActiveObjectsState(); }},
                      TableSave{"SpreadOut",
                                [](SaveAndLoadManager& saver, SaverGame& game) {
                                    saver.ManualSaveActiveObjectsState(true);
                                    // The spread-out save has written nothing when its call
                                    // returns; eight frames let it reach its single batch.
                                    game.Frames(8);
                                }}),
    [](const ::testing::TestParamInfo<TableSave>& param) { return std::string(param.param.name); });

// Before the game scene has built its pools, or once it is unloaded, the pool's lists are
// empty: saving them would write an empty table over the saved one.
TEST_F(SaverTest, WithoutATableNoTableIsSaved) {
    SaveAndLoadManager& saver = MakeSaver();
    saver.LoadPlayerProperties();
    PutOnTable({1.0f, 0.5f, 2.0f});
    saver.SaveActiveObjectsState();
    const std::string saved = Settings::GetString("ActiveDroppablesState");
    // This save starts while the table is still there and is under way when the pool is destroyed
    // and its list emptied. It has to check for the table again before it writes, or it would
    // store an empty list over the good one.
    saver.ManualSaveActiveObjectsState(true);
    engine::Destroy(*table_);
    (**ObjectPooler::RuntimeDroppableData).clear();
    Frames(6);
    saver.SaveActiveObjectsState();
    // The pause goes through the same check for the table but still saves the numbers, which do
    // not depend on the game scene.
    saver.OnApplicationPause(true);
    EXPECT_EQ(Settings::GetString("ActiveDroppablesState"), saved);
    EXPECT_EQ(SaveAndLoadManager::LoadedDroppables()->size(), 1u);
    EXPECT_TRUE(runtime_.LogContains("Saving active objects states : True - False"));
    EXPECT_EQ(Settings::GetInt("PlayerPropertiesInt_0"), 100) << "the numbers are saved all the same";
}

// The plate's place of an earlier save would not go with these coins.
TEST_F(SaverTest, ATableSavedWithoutAPlateKeepsNoPlateOfAnEarlierSave) {
    Settings::SetFloat("PusherPosition", 3.25f);
    SaveAndLoadManager& saver = MakeSaver();
    PutOnTable({1.0f, 0.5f, 2.0f});
    // There is no table manager here, so the save has no plate position to write. It has to remove
    // the old key and the held value, or the next load would place these coins around a plate from
    // another moment.
    saver.SaveActiveObjectsState();
    EXPECT_FALSE(Settings::HasKey("PusherPosition"));
    EXPECT_FALSE(SaveAndLoadManager::LoadedPusher());
}

// `store` prepares the plate's key, or leaves it out, and `loaded` is the position expected
// afterwards, empty where the plate should start at rest.
struct PlateCase {
    const char* name;
    void (*store)();
    std::optional<float> loaded;
};

class StoredPlateTest : public SaverTest, public ::testing::WithParamInterface<PlateCase> {};

// The plate comes back with the coins it was saved with; a save from before the plate was
// kept, or a stored place that is no number, leaves it to start at rest.
TEST_P(StoredPlateTest, LoadsWithTheCoins) {
    Settings::SetInt("FirstTimePlaying", 1);
    Settings::SetString("ActiveDroppablesState", StoredState::WriteDroppables(std::vector<DroppableData>(2)));
    GetParam().store();
    SaveAndLoadManager& saver = MakeSaver();
    // The coins are loaded first because the plate's position is taken along with them. The assert
    // stops the test here if the coins did not load, since the plate check would then mean
    // nothing.
    ASSERT_TRUE(saver.LoadActiveDroppableState());
    EXPECT_EQ(saver.LoadedPusherPosition(), GetParam().loaded);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, StoredPlateTest,
    ::testing::Values(PlateCase{"Saved", [] { Settings::SetFloat("PusherPosition", 3.25f); }, 3.25f},
                      PlateCase{"OlderSave", [] {}, std::nullopt},
                      PlateCase{"NotANumber",
                                [] { Settings::SetFloat("PusherPosition", std::numeric_limits<float>::quiet_NaN()); },
                                std::nullopt},
                      PlateCase{"Text", [] { Settings::SetString("PusherPosition", "3.25"); }, std::nullopt}),
    [](const ::testing::TestParamInfo<PlateCase>& param) { return std::string(param.param.name); });

// A readable table is in the store all along, so each empty answer comes from a condition and not
// from missing data: first from the missing FirstTimePlaying key, at the end from the switch for
// saving objects.
TEST_F(SaverTest, TheTableLoadsGiveNothingOnAFirstGame) {
    Settings::SetString("ActiveDroppablesState", StoredState::WriteDroppables({{}, {}}));
    SaveAndLoadManager& saver = MakeSaver();
    EXPECT_FALSE(saver.LoadActiveDroppableState());
    Settings::SetInt("FirstTimePlaying", 1);
    SaveAndLoadManager::ClearCache();
    EXPECT_EQ(saver.LoadActiveDroppableState()->size(), 2u);
    saver._saveObjectsState = false;
    EXPECT_FALSE(saver.LoadActiveDroppableState());
}

TEST_F(SaverTest, AHeldTableIsGivenUnchanged) {
    Settings::SetInt("FirstTimePlaying", 1);
    Settings::SetString("ActiveCollectablesState", StoredState::WriteCollectables({{}}));
    SaveAndLoadManager& saver = MakeSaver();
    // Three held records against one in the store make the source visible by its size: 3 is the
    // held table, 1 the stored one. Once a table is held, the store is not read again until the
    // cache is cleared.
    SaveAndLoadManager::LoadedCollectables() = std::vector<CollectableData>(3);
    EXPECT_EQ(saver.LoadActiveCollectableState()->size(), 3u);
    EXPECT_TRUE(runtime_.LogContains("second load"));
    SaveAndLoadManager::ClearCache();
    EXPECT_EQ(saver.LoadActiveCollectableState()->size(), 1u);
    EXPECT_TRUE(runtime_.LogContains("SaveAndLoadManager :: Active objects loaded"));
}

// One damaged text and the key it is stored under. `text` is a std::string and not a pointer
// because one case is cut from a longer text at run time, and that temporary would be gone by the
// time the test reads it.
struct CorruptCase {
    const char* name;
    const char* key;
    std::string text;
};

class CorruptStoreTest : public SaverTest, public ::testing::WithParamInterface<CorruptCase> {};

// A stored text that cannot be read counts as absent, with a line naming its key; it stays
// stored, and every other key is left as it was.
TEST_P(CorruptStoreTest, CountsAsAbsentAndErasesNothing) {
    const CorruptCase& c = GetParam();
    const std::string droppables = StoredState::WriteDroppables({{}, {}});
    const std::string collectables = StoredState::WriteCollectables({{}});
    const int lengths[] = {1, 1};
    const std::string inventory = StoredState::WriteInventory(InventoryDataList(2, lengths));
    Settings::SetInt("FirstTimePlaying", 1);
    Settings::SetInt("PlayerPropertiesInt_0", 9);
    Settings::SetString("ActiveDroppablesState", droppables);
    Settings::SetString("ActiveCollectablesState", collectables);
    Settings::SetString("InventoryData", inventory);
    // The four keys above hold good data, and this line damages one of them. Exactly one of the
    // three loads below must then come back empty, which shows that a bad text does not spread to
    // its neighbours.
    Settings::SetString(c.key, c.text);
    SaveAndLoadManager& saver = MakeSaver();
    saver.LoadPlayerProperties();
    const auto loadedCollectables = saver.LoadActiveCollectableState();
    const auto loadedDroppables = saver.LoadActiveDroppableState();
    const auto loadedInventory = saver.LoadInventoryData();

    const std::string key = c.key;
    EXPECT_EQ(loadedDroppables.has_value(), key != "ActiveDroppablesState");
    EXPECT_EQ(loadedCollectables.has_value(), key != "ActiveCollectablesState");
    EXPECT_EQ(loadedInventory.has_value(), key != "InventoryData");
    EXPECT_TRUE(runtime_.LogContains("the stored " + key + " cannot be read"));
    EXPECT_EQ(Settings::GetString(c.key), c.text);
    EXPECT_EQ(Settings::GetString("ActiveDroppablesState"), key == "ActiveDroppablesState" ? c.text : droppables);
    EXPECT_EQ(Settings::GetString("ActiveCollectablesState"),
              key == "ActiveCollectablesState" ? c.text : collectables);
    EXPECT_EQ(Settings::GetString("InventoryData"), key == "InventoryData" ? c.text : inventory);
    // The player numbers are read from their own keys, so they arrive whichever of the three texts
    // is damaged.
    EXPECT_EQ(coins_.RuntimeValue(), 9);
}

// Two records, one of them with different numbers in every coordinate, give a real text to cut
// short. Initialization runs from top to bottom within a file, so it is ready before the cases
// below use it.
const std::string kTable = StoredState::WriteDroppables({{{1, 2, 3}, {4, 5, 6}, ObjectType::XpCoin}, {}});

INSTANTIATE_TEST_SUITE_P(
    Texts, CorruptStoreTest,
    ::testing::Values(CorruptCase{"TruncatedTable", "ActiveDroppablesState", kTable.substr(0, kTable.size() - 7)},
                      CorruptCase{"GarbageTable", "ActiveDroppablesState", "\x7f\x45LF garbage"},
                      CorruptCase{"EmptyPrizes", "ActiveCollectablesState", ""},
                      CorruptCase{"PrizesOfTheWrongShape", "ActiveCollectablesState", R"({"Items":[1,2]})"},
                      CorruptCase{"TruncatedInventory", "InventoryData", R"({"Collections":[{"Count":1,"Ite)"},
                      CorruptCase{"InventoryBeyondTheIntRange", "InventoryData",
                                  R"({"Collections":[{"Count":1e40,"ItemsStatus":[]}]})"}),
    [](const ::testing::TestParamInfo<CorruptCase>& param) { return std::string(param.param.name); });

// How many coins the cloud text holds and whether they should take the place of the held ones.
struct CloudTableCase {
    const char* name;
    std::size_t records;
    bool replaces;
};

class CloudTableTest : public SaverTest, public ::testing::WithParamInterface<CloudTableCase> {};

// The five held coins are default records and the cloud's are golden ones at (1, 1, 1), so neither
// size nor content can be confused. The load returns what it parsed in each case, even an empty
// list; the number of records decides only whether the held table changes.
TEST_P(CloudTableTest, ReplacesTheHeldCoinsOnlyWithTwoRecordsOrMore) {
    const CloudTableCase& c = GetParam();
    SaveAndLoadManager& saver = MakeSaver();
    const std::vector<DroppableData> held(5);
    SaveAndLoadManager::LoadedDroppables() = held;
    SaveAndLoadManager::LoadedPusher() = 3.25f;
    const std::vector<DroppableData> cloud(c.records, DroppableData{{1, 1, 1}, {}, ObjectType::GoldenCoin});
    const auto parsed = saver.LoadActiveDroppableState(StoredState::WriteDroppables(cloud));
    EXPECT_EQ(parsed, cloud);
    EXPECT_EQ(SaveAndLoadManager::LoadedDroppables(), c.replaces ? cloud : held);
    // The cloud keeps no plate: the held one belongs to the held coins.
    EXPECT_EQ(SaveAndLoadManager::LoadedPusher().has_value(), !c.replaces);
}

INSTANTIATE_TEST_SUITE_P(Records, CloudTableTest,
                         ::testing::Values(CloudTableCase{"One", 1, false}, CloudTableCase{"Two", 2, true},
                                           CloudTableCase{"None", 0, false}),
                         [](const ::testing::TestParamInfo<CloudTableCase>& param) {
                             return std::string(param.param.name);
                         });

// With one collection the text is parsed and returned, but neither held nor stored. With two it is
// held and also written to the local store at once, unlike the cloud's player numbers.
TEST_F(SaverTest, ACloudInventoryReplacesTheLocalOneOnlyWithTwoCollections) {
    SaveAndLoadManager& saver = MakeSaver();
    const int lengths[] = {3, 2};
    const std::string one = StoredState::WriteInventory(InventoryDataList(1, lengths));
    const std::string two = StoredState::WriteInventory(InventoryDataList(2, lengths));
    EXPECT_TRUE(saver.LoadInventoryData(one));
    EXPECT_FALSE(SaveAndLoadManager::LoadedInventoryData());
    EXPECT_FALSE(Settings::HasKey("InventoryData"));
    EXPECT_TRUE(saver.LoadInventoryData(two));
    EXPECT_EQ(SaveAndLoadManager::LoadedInventoryData(), InventoryDataList(2, lengths));
    EXPECT_EQ(Settings::GetString("InventoryData"), two);
    EXPECT_FALSE(saver.LoadInventoryData("  "));
}

TEST_F(SaverTest, CloudNumbersAreAppliedButNotWritten) {
    SaveAndLoadManager& saver = MakeSaver();
    // The slots follow the order ints, floats, bools: 0 to 4 are the ints, 5 and 6 the floats, 7
    // and 8 the bools. The 99 falls on the null entry and is dropped, 123 becomes 1.23, and slot 8
    // is missing, so the vibration variable is not touched.
    saver.LoadPlayerPropertiesJson(R"({"Properties":[5,6,99,7,8,123,-50,1]})");
    EXPECT_EQ(coins_.RuntimeValue(), 5);
    EXPECT_EQ(gems_.RuntimeValue(), 6);
    EXPECT_EQ(level_.RuntimeValue(), 7);
    EXPECT_EQ(xp_.RuntimeValue(), 8);
    EXPECT_EQ(music_.RuntimeValue(), 1.23f);
    EXPECT_EQ(sfx_.RuntimeValue(), -0.5f);
    EXPECT_TRUE(mute_.RuntimeValue());
    EXPECT_FALSE(vibration_.RuntimeValue()) << "a slot beyond the array's end leaves its variable alone";
    EXPECT_TRUE(SaveAndLoadManager::PlayerPropertiesLoadedFromCloud());
    // Saving is switched on by this load too, so the cloud's numbers reach the store with the next
    // save rather than here.
    EXPECT_TRUE(saver.SavingPropertiesEnabled);
    EXPECT_EQ(IntKeys(), 0u);

    saver.LoadPlayerPropertiesJson(R"({"Properties":[]})");
    EXPECT_TRUE(SaveAndLoadManager::PlayerPropertiesLoadedFromCloud()) << "an empty array changes nothing";
    saver.LoadPlayerPropertiesJson("");
    EXPECT_FALSE(SaveAndLoadManager::PlayerPropertiesLoadedFromCloud());
}

// What one game uploads, another (on a fresh store) takes apart into the same state.
TEST_F(SaverTest, TheCloudTextCarriesTheWholeSavedState) {
    std::string cloud;
    const int lengths[] = {2, 3};
    {
        SaveAndLoadManager& saver = MakeSaver();
        saver.SavingPropertiesEnabled = true;
        coins_.NewValue(321);
        music_.NewValue(0.5f);
        PutOnTable({1.0f, 0.5f, 2.0f});
        // The second coin is needed: a cloud table with a single record would not replace the held
        // one. The inventory below has two collections for the same reason.
        PutOnTable({2.0f, 0.5f, 2.0f}, ObjectType::TrophyCoin);
        saver.SavePlayerProperties();
        saver.SaveActiveObjectsState();
        SaveAndLoadManager::SaveInventoryData(InventoryDataList(2, lengths));
        cloud = saver.CloudText();
    }
    // Copied out before the second game starts, because LoadedDroppables is static and that game
    // loads into it. Comparing it with itself afterwards would prove nothing.
    const std::vector<DroppableData> table = *SaveAndLoadManager::LoadedDroppables();

    SaverGame other;
    SaveAndLoadManager& saver = other.MakeSaver();
    saver.LoadCloudText(cloud);
    EXPECT_TRUE(SaveAndLoadManager::CloudTextLoaded());
    EXPECT_EQ(SaveAndLoadManager::LoadedDroppables(), table);
    // No prizes were on the table, and the other game should hold an empty list, not the absence
    // of one.
    EXPECT_EQ(SaveAndLoadManager::LoadedCollectables(), std::vector<CollectableData>{});
    EXPECT_EQ(SaveAndLoadManager::LoadedInventoryData(), InventoryDataList(2, lengths));
    EXPECT_EQ(other.coins_.RuntimeValue(), 321);
    EXPECT_EQ(other.music_.RuntimeValue(), 0.5f);
    EXPECT_TRUE(other.runtime_.LogContains("saveAndLoadManager : cloud data recived - data : \n2"));
}

TEST_F(SaverTest, ACloudTextWithoutSeparatorsLoadsOnlyTheCoins) {
    SaveAndLoadManager& saver = MakeSaver();
    // With nothing to split at, the whole text counts as the first part, the coins. The other
    // parts are then missing, and loading them must leave their data absent.
    saver.LoadCloudText(StoredState::WriteDroppables(std::vector<DroppableData>(3)));
    EXPECT_EQ(SaveAndLoadManager::LoadedDroppables()->size(), 3u);
    EXPECT_FALSE(SaveAndLoadManager::LoadedCollectables());
    EXPECT_FALSE(SaveAndLoadManager::LoadedInventoryData());
    EXPECT_FALSE(SaveAndLoadManager::PlayerPropertiesLoadedFromCloud());
}

TEST_F(SaverTest, ClearingTheCacheForgetsWhatWasLoaded) {
    SaveAndLoadManager& saver = MakeSaver();
    // Fills what the cache can hold before it is cleared: coins, prizes and numbers through the
    // cloud text, then the inventory and the plate by hand. Otherwise the checks after ClearCache
    // would pass on values that were never set.
    saver.LoadCloudText(StoredState::JoinCloudText({StoredState::WriteDroppables(std::vector<DroppableData>(2)),
                                                    StoredState::WriteCollectables({}), "",
                                                    R"({"Properties":[1]})"}));
    SaveAndLoadManager::SaveInventoryData({});
    SaveAndLoadManager::LoadedPusher() = 3.25f;
    // Stored after the saver woke, so the answer read at that time still stands in the next line.
    // ClearCache makes it read the key again, and the answer changes.
    Settings::SetInt("FirstTimePlaying", 1);
    EXPECT_TRUE(SaveAndLoadManager::InitializeForTheFirstTime()) << "read when the saver woke";
    SaveAndLoadManager::ClearCache();
    EXPECT_FALSE(SaveAndLoadManager::InitializeForTheFirstTime());
    EXPECT_FALSE(saver.SavingPropertiesEnabled);
    EXPECT_FALSE(SaveAndLoadManager::CloudTextLoaded());
    EXPECT_FALSE(SaveAndLoadManager::PlayerPropertiesLoadedFromCloud());
    EXPECT_FALSE(SaveAndLoadManager::LoadedDroppables());
    EXPECT_FALSE(SaveAndLoadManager::LoadedCollectables());
    EXPECT_FALSE(SaveAndLoadManager::LoadedPusher());
    EXPECT_FALSE(SaveAndLoadManager::LoadedInventoryData());
    // ClearCache has also switched the saving of numbers off. This static call reaches the
    // existing saver and turns it on again without a load.
    SaveAndLoadManager::EnableSaving();
    EXPECT_TRUE(saver.SavingPropertiesEnabled);
}

TEST_F(SaverTest, AnInventorySavedLaterIsWhatTheNextLoadGives) {
    SaveAndLoadManager& saver = MakeSaver();
    const int lengths[] = {1, 1};
    // The first inventory is saved and loaded, so it is held when the second one is saved. If
    // saving wrote the store without renewing the held copy, the last load would still give the
    // first inventory.
    SaveAndLoadManager::SaveInventoryData(InventoryDataList(2, {}));
    ASSERT_TRUE(saver.LoadInventoryData());
    SaveAndLoadManager::SaveInventoryData(InventoryDataList(2, lengths));
    EXPECT_EQ(saver.LoadInventoryData(), InventoryDataList(2, lengths));
}

TEST_F(SaverTest, OneSaverServesAndASecondDestroysItsOwnObject) {
    SaveAndLoadManager& first = MakeSaver();
    engine::GameObject& second = engine::GameObject::Create("Another saver");
    // This object is active, so the component wakes inside the call and finds the first saver in
    // place. The removal shows after the next frame, which is why one is run before the object is
    // looked up.
    second.AddComponent<SaveAndLoadManager>();
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("Another saver"), nullptr);
    EXPECT_EQ(SaveAndLoadManager::Instance(), &first);
    // The service must still point to the first saver after the second one is gone. The cast makes
    // both sides the same interface pointer, whose address can differ from that of the whole
    // object.
    EXPECT_EQ(engine::Services::Get<ISavedGame>().Get(), static_cast<ISavedGame*>(&first));
}

TEST_F(SaverTest, UntilThereIsACloudThereIsNoCloudSave) {
    // Both start as the opposite of what is expected, so a callback that is never called fails the
    // checks instead of passing by chance.
    bool answered = false;
    bool any = true;
    SaveAndLoadManager::IsThereAnyCloudSaves(engine::Action<bool>::Of([&](bool result) {
        answered = true;
        any = result;
    }));
    EXPECT_TRUE(answered);
    EXPECT_FALSE(any);
    bool completed = false;
    SaveAndLoadManager::LoadDataFromGoogleServices(engine::Action<>::Of([&] { completed = true; }));
    EXPECT_TRUE(completed);
    // One line comes from the question and one from the load. Both calls answer through their
    // callbacks even without a service, so a caller waiting for them is not left hanging.
    EXPECT_EQ(runtime_.LogCount("no cloud save service yet"), 2u);
}

}  // namespace
}  // namespace game
