#include "tests/game/table/TableScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "game/foundation/DumpSections.h"
#include "game/persistence/SaveAndLoadManager.h"
#include "game/persistence/StoredState.h"
#include "game/table/Dozer.h"
#include "game/table/ObjectPooler.h"
#include "game/table/TableManager.h"
#include "game/table/TableStatistics.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace game::test {
namespace {

// The saver as the start-up has it: its own object, awake before the game scene loads, and
// the local loads done in start-up order.
SaveAndLoadManager& LoadedSaver() {
    auto& saver = engine::GameObject::Create("SaveAndLoadManager").AddComponent<SaveAndLoadManager>();
    saver.LoadPlayerProperties();
    saver.LoadActiveCollectableState();
    saver.LoadActiveDroppableState();
    saver.LoadInventoryData();
    return saver;
}

std::size_t InitialCoins() {
    std::ifstream in(std::filesystem::path(COINPUSHER_DATA_DIR) / "Json" / "DroppablesIntialization.txt");
    std::stringstream text;
    text << in.rdbuf();
    return StoredState::ReadDroppables(text.str(), "the initial layout").value_or(std::vector<DroppableData>{}).size();
}

// Coins won over the front edge in the next `seconds` of the scene.
int WinsOver(TableScene& scene, double seconds) {
    const auto won = [] { return std::accumulate(TableStatistics::Won().begin(), TableStatistics::Won().end(), 0); };
    const int before = won();
    scene.Run(seconds);
    return won() - before;
}

class SaveFolder {
public:
    SaveFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("coinpusher-saved-table-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~SaveFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// One game plays a while and saves; the next, on the same SQLite store, places the same
// objects at the same poses.
TEST(SavedTableTest, TheNextGameOnTheSameStorePlacesTheSavedTable) {
    SaveFolder folder;
    std::vector<DroppableData> coins;
    std::vector<CollectableData> prizes;
    {
        TableScene scene(1, COINPUSHER_DATA_DIR, folder.path());
        engine::Settings::SetInt("FirstTimePlaying", 1);
        SaveAndLoadManager& saver = LoadedSaver();
        scene.Load();
        scene.PlaceCoin({0.5f, 0.3f, 1.0f}, {}, ObjectType::GoldenCoin);
        scene.Run(2.0);
        saver.SaveActiveObjectsState();
        coins = *SaveAndLoadManager::LoadedDroppables();
        prizes = *SaveAndLoadManager::LoadedCollectables();
        // What is falling off the table (its centre below the top, at y = 0) is not saved.
        const DroppableDataList& active = **ObjectPooler::RuntimeDroppableData;
        ASSERT_EQ(coins.size(), std::count_if(active.begin(), active.end(), [](const RuntimeDroppableData& entry) {
                      return entry.GameObject->transform().position().y >= 0.0f;
                  }));
        ASSERT_FALSE(prizes.empty());
    }
    TableScene scene(2, COINPUSHER_DATA_DIR, folder.path());
    LoadedSaver();
    scene.Load();

    const DroppableDataList& active = **ObjectPooler::RuntimeDroppableData;
    ASSERT_EQ(active.size(), coins.size());
    EXPECT_FALSE(scene.runtime().LogContains("cannot be read"));
    for (std::size_t i = 0; i < coins.size(); ++i) {
        EXPECT_EQ(active[i].Type, coins[i].PoolTag) << i;
        // One frame of physics has run since placing.
        EXPECT_LT(glm::distance(active[i].GameObject->transform().position(), coins[i].Position), 0.05f) << i;
    }
    const CollectableDataList& placedPrizes = **ObjectPooler::RuntimeCollectableData;
    ASSERT_EQ(placedPrizes.size(), prizes.size());
    for (std::size_t i = 0; i < prizes.size(); ++i) {
        EXPECT_EQ(placedPrizes[i].CollectionId, prizes[i].CollectionId);
        EXPECT_EQ(placedPrizes[i].CollectableId, prizes[i].CollectableId);
        EXPECT_LT(glm::distance(placedPrizes[i].GameObject->transform().position(), prizes[i].Position), 0.05f);
    }

    nlohmann::ordered_json dump;
    DumpSections::Current()->WriteInto(dump);
    const nlohmann::ordered_json& save = dump.at("save");
    EXPECT_EQ(std::filesystem::path(save.at("folder").get<std::string>()), folder.path());
    EXPECT_EQ(save.at("droppables"), coins.size());
    EXPECT_EQ(save.at("collectables"), prizes.size());
    EXPECT_EQ(save.at("SavingPropertiesEnabled"), true);
    EXPECT_EQ(save.at("InitializeForTheFirstTime"), false);
    EXPECT_TRUE(save.at("lastSave").is_null()) << "nothing written in this game yet";
}

// Saved with the plate at the front end of its stroke, coins riding on it and a coin falling
// off the front edge, the table is placed again as it was: the plate where it was, the falling
// coin not at all (it is won once, in the game that saved it). Its first seconds then win what
// a fresh table's do, not the coins a plate starting from its rest would drop from under them.
TEST(SavedTableTest, ARestoredTableGoesOnWithoutAJolt) {
    int freshWins = 0;
    {
        TableScene fresh;
        fresh.Load();
        freshWins = WinsOver(fresh, 3.0);
    }
    SaveFolder folder;
    float pusherZ = 0.0f;
    std::size_t saved = 0;
    {
        TableScene scene(1, COINPUSHER_DATA_DIR, folder.path());
        engine::Settings::SetInt("FirstTimePlaying", 1);
        SaveAndLoadManager& saver = LoadedSaver();
        scene.Load();
        const Dozer& plate = *scene.Find<Dozer>();
        for (int i = 0; i < 600 && !(plate.IsResting() && !plate.IsCoinPusherGoingForward()); ++i) scene.Frame();
        ASSERT_TRUE(plate.IsResting()) << "the plate never reached the front end of its stroke";
        const glm::vec3 falling{0.0f, -0.4f, -3.4f};
        scene.PlaceCoin(falling, {0.0f, -3.0f, -1.0f});
        saver.SaveActiveObjectsState();
        pusherZ = plate.transform().position().z;
        const std::vector<DroppableData>& coins = *SaveAndLoadManager::LoadedDroppables();
        saved = coins.size();
        EXPECT_GT(saved, TableManager::kFullTableCount);
        EXPECT_TRUE(std::none_of(coins.begin(), coins.end(), [&](const DroppableData& coin) {
            return glm::distance(coin.Position, falling) < 0.01f;
        }));
    }
    TableScene scene(2, COINPUSHER_DATA_DIR, folder.path());
    LoadedSaver();
    scene.Load();
    EXPECT_EQ(scene.ActiveCount(), saved);
    EXPECT_NEAR(scene.Find<Dozer>()->transform().position().z, pusherZ, 0.05f);
    EXPECT_LE(WinsOver(scene, 3.0), freshWins + 3);
}

// A returning player whose saved table cannot be read gets the initial layout, with the plate
// at rest as that layout has it (and the saved prizes, as with any saved table too short to
// use); nothing stored is erased.
TEST(SavedTableTest, AnUnreadableSavedTableGivesTheInitialLayoutAndErasesNothing) {
    TableScene scene;
    const std::string truncated = StoredState::WriteDroppables(std::vector<DroppableData>(50)).substr(0, 300);
    const std::string prize = StoredState::WriteCollectables({{{0, 0.3f, 1}, {}, {}, {}, 2, 3}});
    engine::Settings::SetInt("FirstTimePlaying", 1);
    engine::Settings::SetString("ActiveDroppablesState", truncated);
    engine::Settings::SetString("ActiveCollectablesState", prize);
    engine::Settings::SetFloat("PusherPosition", 3.0f);
    LoadedSaver();
    scene.Load();
    EXPECT_FLOAT_EQ(scene.Find<Dozer>()->transform().position().z, scene.Find<Dozer>()->InitialPosZ());

    EXPECT_EQ(scene.ActiveCount(), InitialCoins());
    std::size_t savedPrizes = 0;
    for (const RuntimeCollectableData& entry : **ObjectPooler::RuntimeCollectableData) {
        savedPrizes += entry.CollectionId == 2 && entry.CollectableId == 3;
    }
    EXPECT_EQ(savedPrizes, 1u);
    // Only the coins fall back: the initial layout's prizes were won long ago.
    EXPECT_EQ((*ObjectPooler::RuntimeCollectableData)->size(), 1u);
    EXPECT_TRUE(scene.runtime().LogContains("the stored ActiveDroppablesState cannot be read"));
    EXPECT_EQ(engine::Settings::GetString("ActiveDroppablesState"), truncated);
    EXPECT_EQ(engine::Settings::GetString("ActiveCollectablesState"), prize);
}

}  // namespace
}  // namespace game::test
