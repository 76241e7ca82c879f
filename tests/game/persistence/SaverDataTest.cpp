/*
 * Checks that a saver described only in JSON comes out of the prefab loader with its variable
 * references found and its settings read. DataWithSaver builds a temporary data folder from links
 * to the game's data plus one extra file, TableScene runs on that folder, and PrefabLoader spawns
 * the extra file by its name without the extension. The folder must therefore exist before the
 * scene and outlast it.
 */
#include "tests/game/table/TableScene.h"

#include "engine/core/GameObject.h"
#include "engine/prefab/PrefabLoader.h"
#include "game/persistence/SaveAndLoadManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace game::test {
namespace {

// The saver as the start-up scene is to configure it: which numbers are saved, in which
// order (the order fixes each one's key and cloud slot, so entries are only ever added at
// the end), and how often.
constexpr const char* kSaver = R"({
  "name": "SaveAndLoadManager",
  "components": [{
    "type": "SaveAndLoadManager",
    "_playerPropertiesIntVariables": [
      {"asset": "PlayerCoins"}, {"asset": "PlayerGems"}, {"asset": "PlayerXp"}, {"asset": "PlayerLevel"},
      {"asset": "CurrentLevelXpCapacity"}, {"asset": "PlayerScore"}, {"asset": "CurrentCoinGeneratorCapacity"},
      {"asset": "ShakePowerUpPower"}, {"asset": "JackpotFilledValue"}
    ],
    "_playerPropertiesFloatVariables": [{"asset": "MusicVolume"}, {"asset": "SfxVolume"}],
    "_playerPropertiesBoolVariables": [
      {"asset": "MusicMute"}, {"asset": "SfxMute"}, {"asset": "VibrationMute"},
      {"asset": "InstagramFollowRewardCompeleted"}
    ],
    "_savePlayerProperties": true,
    "_saveObjectsState": true,
    "_inGameSaveDuration": 10
  }]
})";

// The game's data and, beside it, the saver above as a prefab of its own.
class DataWithSaver {
public:
    DataWithSaver()
        : path_(std::filesystem::temp_directory_path() /
                ("coinpusher-saver-data-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()))) {
        // The name varies with the random seed alone, so a folder from an earlier run may still be
        // there, and create_symlink throws on a name that exists.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        for (const auto& entry : std::filesystem::directory_iterator(COINPUSHER_DATA_DIR)) {
            // Only the top level is linked: a subfolder comes in whole through one link, and
            // remove_all later deletes the links without following them into the game's data.
            std::filesystem::create_symlink(entry.path(), path_ / entry.path().filename());
        }
        // The unnamed stream closes at the end of this statement, so the file is complete before a
        // scene reads it.
        std::ofstream(path_ / "SaverExample.json") << kSaver;
    }
    ~DataWithSaver() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// An empty reference becomes "(none)", so an asset that was not found shows as a mismatch at its
// own position instead of a null dereference.
template <class T>
std::vector<std::string> Names(const std::vector<engine::Ref<T>>& variables) {
    std::vector<std::string> names;
    for (const engine::Ref<T>& variable : variables) names.push_back(variable ? variable->name() : "(none)");
    return names;
}

TEST(SaverDataTest, TheProposedSaverBuildsFromDataWithEveryNumberFound) {
    DataWithSaver data;
    TableScene scene(1, data.path());
    engine::GameObject* object = engine::PrefabLoader::Spawn("SaverExample");
    ASSERT_NE(object, nullptr);
    const auto* saver = object->GetComponent<SaveAndLoadManager>();
    ASSERT_NE(saver, nullptr);
    // Any log line naming the prefab fails the test, whatever it says.
    for (const auto& entry : scene.runtime().RecentLog()) {
        EXPECT_EQ(entry.line.find("SaverExample"), std::string::npos) << entry.line;
    }
    EXPECT_EQ(Names(saver->_playerPropertiesIntVariables),
              (std::vector<std::string>{"PlayerCoins", "PlayerGems", "PlayerXp", "PlayerLevel", "CurrentLevelXpCapacity",
                                        "PlayerScore", "CurrentCoinGeneratorCapacity", "ShakePowerUpPower",
                                        "JackpotFilledValue"}));
    EXPECT_EQ(Names(saver->_playerPropertiesFloatVariables), (std::vector<std::string>{"MusicVolume", "SfxVolume"}));
    EXPECT_EQ(Names(saver->_playerPropertiesBoolVariables),
              (std::vector<std::string>{"MusicMute", "SfxMute", "VibrationMute", "InstagramFollowRewardCompeleted"}));
    EXPECT_EQ(saver->_inGameSaveDuration, 10.0f);
}

}  // namespace
}  // namespace game::test
