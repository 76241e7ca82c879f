#include "tests/game/table/TableScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "game/foundation/DumpSections.h"
#include "game/persistence/SaveAndLoadManager.h"
#include "game/persistence/StoredState.h"
#include "game/table/ObjectPooler.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <filesystem>
#include <fstream>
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
        ASSERT_EQ(coins.size(), scene.ActiveCount());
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

// A returning player whose saved table cannot be read gets the initial layout (and the saved
// prizes, as with any saved table too short to use); nothing stored is erased.
TEST(SavedTableTest, AnUnreadableSavedTableGivesTheInitialLayoutAndErasesNothing) {
    TableScene scene;
    const std::string truncated = StoredState::WriteDroppables(std::vector<DroppableData>(50)).substr(0, 300);
    const std::string prize = StoredState::WriteCollectables({{{0, 0.3f, 1}, {}, {}, {}, 2, 3}});
    engine::Settings::SetInt("FirstTimePlaying", 1);
    engine::Settings::SetString("ActiveDroppablesState", truncated);
    engine::Settings::SetString("ActiveCollectablesState", prize);
    LoadedSaver();
    scene.Load();

    EXPECT_EQ(scene.ActiveCount(), InitialCoins());
    std::size_t savedPrizes = 0;
    for (const RuntimeCollectableData& entry : **ObjectPooler::RuntimeCollectableData) {
        savedPrizes += entry.CollectionId == 2 && entry.CollectableId == 3;
    }
    EXPECT_EQ(savedPrizes, 1u);
    EXPECT_TRUE(scene.runtime().LogContains("the stored ActiveDroppablesState cannot be read"));
    EXPECT_EQ(engine::Settings::GetString("ActiveDroppablesState"), truncated);
    EXPECT_EQ(engine::Settings::GetString("ActiveCollectablesState"), prize);
}

}  // namespace
}  // namespace game::test
