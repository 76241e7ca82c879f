#include "../table/TableScene.h"
#include "engine/core/GameObject.h"
#include "engine/prefab/PrefabLoader.h"
#include "game/powerups/PowerUpManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace game::test {
namespace {

// Prices in currencies the player's numbers are not indexed by, and a weight past its bound.
constexpr const char* kBadManager = R"({
  "name": "BadManager",
  "components": [{
    "type": "PowerUpManager",
    "_powerUps": [
      {"Title": "a", "Price": {"ItemType": 0, "Amount": 3}},
      {"Title": "b", "Price": {"ItemType": 7, "Amount": -2}, "SelectShopChance": 2000000000}
    ],
    "_refreshPrice": {"ItemType": 3, "Amount": 5},
    "_offersCount": 0
  }]
})";

// The game's data and, beside it, the manager above as a prefab of its own.
class DataWithBadManager {
public:
    DataWithBadManager()
        : path_(std::filesystem::temp_directory_path() /
                ("coinpusher-powerup-data-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        for (const auto& entry : std::filesystem::directory_iterator(COINPUSHER_DATA_DIR)) {
            std::filesystem::create_symlink(entry.path(), path_ / entry.path().filename());
        }
        std::ofstream(path_ / "BadManager.json") << kBadManager;
    }
    ~DataWithBadManager() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Prices are paid only in coins or gems, so the currency counters can be indexed by them: any
// other currency is a line and the nearer of the two; counts and weights keep their bounds.
TEST(PowerUpDataTest, BadPricesAndCountsAreALineAndTheNearestValidValue) {
    DataWithBadManager data;
    TableScene scene(1, data.path());
    engine::GameObject* object = engine::PrefabLoader::Spawn("BadManager");
    ASSERT_NE(object, nullptr);
    const auto& manager = *object->GetComponent<PowerUpManager>();
    EXPECT_EQ(manager._powerUps[0].Price, (PackItems{ShopCurrency::Coin, 3}));
    EXPECT_EQ(manager._powerUps[1].Price, (PackItems{ShopCurrency::Gem, 0}));
    EXPECT_EQ(manager._refreshPrice.ItemType, ShopCurrency::Gem);
    EXPECT_EQ(manager._powerUps[1].SelectShopChance, 1'000'000);
    EXPECT_EQ(manager._offersCount, 1);
    EXPECT_TRUE(scene.runtime().LogContains("a power-up is paid in currency 0, not coins (1) or gems (2); 1 is used"));
    EXPECT_TRUE(scene.runtime().LogContains("the refresh is paid in currency 3, not coins (1) or gems (2); 2 is used"));
}

}  // namespace
}  // namespace game::test
