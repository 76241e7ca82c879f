/*
 * Loads the table from a private copy of the game's data with one thing broken, lets it play
 * briefly, and looks for the log line that names the fault. Each case of the main test is a name,
 * an edit and an expected piece of log text, so a new kind of breakage needs only a new entry in
 * the list. Edits are of two sorts: a wrong value inside a well-formed document, or a whole file
 * replaced by text of the wrong shape. The last test covers a prize model, which is asked for only
 * when the prize is spawned.
 */
#include "TableScene.h"

#include "engine/core/Runtime.h"
#include "game/table/CoinDropSystem.h"
#include "game/table/Dozer.h"
#include "game/table/ObjectPooler.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>

namespace game::test {
namespace {

using Json = nlohmann::ordered_json;

// A copy of the game's data in which one file is broken as a careless edit would break it.
class BrokenData {
public:
    // Each instance makes a copy of its own, so one case's damage reaches neither the next case
    // nor the game's data. The recursive option matters for the folders; assets.json is a single
    // file.
    BrokenData() {
        for (const char* part : {"assets.json", "prefabs", "scenes", "Json", "Collections"}) {
            std::filesystem::copy(std::filesystem::path(COINPUSHER_DATA_DIR) / part, folder_.path() / part,
                                  std::filesystem::copy_options::recursive);
        }
    }

    // Parses the file, lets the callback change the document in place and writes it back. The
    // input stream is a temporary, closed before the output stream truncates the same file. A file
    // that is missing or not valid JSON makes the parse throw, so the test fails instead of
    // running on unbroken data. The ordered JSON type keeps the remaining keys in their order.
    void Edit(const std::string& file, const std::function<void(Json&)>& edit) {
        const std::filesystem::path path = folder_.path() / file;
        Json document = Json::parse(std::ifstream(path));
        edit(document);
        std::ofstream(path) << document.dump(2);
    }
    // Writes the text as it is, without parsing, so the root can be something other than an
    // object.
    void Replace(const std::string& file, const std::string& text) { std::ofstream(folder_.path() / file) << text; }

    const std::filesystem::path& path() const { return folder_.path(); }

private:
    engine::test::TempFolder folder_;
};

// Returns a reference into the document, so a change made through it is what Edit writes back.
// Only top-level objects are searched, and one without a name compares as empty. A name that is
// not found throws, so renaming an object in the scene breaks the case loudly.
Json& SceneObject(Json& scene, const std::string& name) {
    for (Json& object : scene["objects"]) {
        if (object.value("name", "") == name) return object;
    }
    throw std::runtime_error("no " + name + " in the scene");
}

// Goes by position and not by type: the component a case wants to edit has to stay first in its
// object's list.
Json& FirstComponent(Json& object) { return object["components"][0]; }

// Looks at the direct children only, and throws like SceneObject when the name is not there.
Json& TableChild(Json& table, const std::string& name) {
    for (Json& child : table["children"]) {
        if (child["name"] == name) return child;
    }
    throw std::runtime_error("no " + name + " in the table");
}

struct BrokenCase {
    // Becomes part of the test's name, so it must be unique in the list and made of letters and
    // digits.
    const char* name;
    std::function<void(BrokenData&)> breakIt;
    // Searched for as a part of the log, so it can leave out what comes before or after it.
    const char* logLine;
};

class BrokenDataTest : public ::testing::TestWithParam<BrokenCase> {};

// Each broken file is named in one log line, the nearest valid value or the default is
// used, and the game still loads and plays.
TEST_P(BrokenDataTest, IsNamedInTheLogAndTheGameStillPlays) {
    // Declared before the scene, so the folder is destroyed after it and the files are there for
    // as long as the scene lives. The damage must be done before Load reads them.
    BrokenData data;
    GetParam().breakIt(data);
    TableScene scene(1, data.path());
    scene.Load();
    scene.Run(1.0);
    EXPECT_TRUE(scene.runtime().LogContains(GetParam().logLine)) << GetParam().logLine;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenDataTest,
    ::testing::Values(
        BrokenCase{"AHugePool",
                   [](BrokenData& d) {
                       d.Edit("scenes/MainGame.json", [](Json& scene) {
                           // The number still fits a 32-bit int, so it is read correctly and then
                           // refused for its range alone.
                           FirstComponent(SceneObject(scene, "ObjectPooler"))["_pools"][0]["Size"] = 2000000000;
                       });
                   },
                   "ObjectPooler._pools.Size: 2000000000 is above 1000; 1000 is used"},
        BrokenCase{"WeightsNearTheIntLimit",
                   [](BrokenData& d) {
                       d.Edit("scenes/MainGame.json", [](Json& scene) {
                           for (Json& entry : FirstComponent(SceneObject(scene, "CoinDropSystem"))["_coinsNormalDropChance"]) {
                               // Two weights of this size would overflow a 32-bit sum, while 2147
                               // weights of 1000000 would still fit.
                               entry["Chance"] = 2147483647;
                           }
                       });
                   },
                   "_coinsNormalDropChance.Chance: 2147483647 is above 1000000; 1000000 is used"},
        BrokenCase{"AnInvertedTouchBox",
                   [](BrokenData& d) {
                       d.Edit("scenes/MainGame.json", [](Json& scene) {
                           // Each number is valid alone and only the pair is wrong, so the values
                           // are kept and exchanged: the box runs from -3.2 to 3.2.
                           Json& drop = FirstComponent(SceneObject(scene, "CoinDropSystem"));
                           drop["_minTouchPositionX"] = 3.2;
                           drop["_maxTouchPositionX"] = -3.2;
                       });
                   },
                   "CoinDropSystem: CoinDropSystem: _minTouchPositionX 3.2 is above _maxTouchPositionX -3.2; the two "
                   "are swapped"},
        BrokenCase{"ABackwardPusher",
                   [](BrokenData& d) {
                       d.Edit("prefabs/Table.json", [](Json& table) {
                           // The pusher's components are searched by type, so this edit does not
                           // depend on their order. The nearest valid speed is 0.
                           for (Json& component : TableChild(table, "Pusher")["components"]) {
                               if (component["type"] == "Dozer") component["_coinPusherSpeed"] = -4.0;
                           }
                       });
                   },
                   "Pusher: Dozer._coinPusherSpeed: -4 is below 0; 0 is used"},
        BrokenCase{"ANegativeColliderSize",
                   [](BrokenData& d) {
                       // The radius sits on the prefab's first child, the object the log line
                       // calls Collider.
                       d.Edit("prefabs/SilverCoin.json", [](Json& prefab) { prefab["children"][0]["components"][0]["radius"] = -1; });
                   },
                   "Collider: CylinderCollider.radius: -1 is below 0; 0 is used"},
        BrokenCase{"ACameraPrefabWithoutItsCamera",
                   [](BrokenData& d) { d.Edit("prefabs/MainCamera.json", [](Json& prefab) { prefab.erase("components"); }); },
                   "scenes/MainGame: no camera tagged MainCamera; taps cannot reach the table"},
        BrokenCase{"ATableWithoutItsSurface",
                   [](BrokenData& d) {
                       d.Edit("prefabs/Table.json", [](Json& table) {
                           // The surface is taken out by position, so this case relies on it being
                           // the first child in the table prefab.
                           Json& children = table["children"];
                           children.erase(children.begin());
                       });
                   },
                   "scenes/MainGame: no solid collider on the layers a tap may hit; taps drop no coins"},
        BrokenCase{"ACoinPrefabThatIsNull", [](BrokenData& d) { d.Replace("prefabs/GoldenCoin.json", "null"); },
                   "Prefab prefabs/GoldenCoin is not an object tree (null); nothing is built"},
        BrokenCase{"ACoinPrefabThatIsAList", [](BrokenData& d) { d.Replace("prefabs/XpCoin.json", "[]"); },
                   "Prefab prefabs/XpCoin is not an object tree (array); nothing is built"},
        BrokenCase{"AScenePoolWithoutATemplate",
                   [](BrokenData& d) { d.Replace("prefabs/TrophyCoin.json", "\"TrophyCoin\""); },
                   "Object pooler : the pool of TrophyCoin has no template"},
        BrokenCase{"AnUnknownComponent",
                   [](BrokenData& d) {
                       d.Edit("scenes/MainGame.json", [](Json& scene) {
                           // The inner braces are a key and its value, so this appends one object
                           // with the single key "type"; the components already there stay as they
                           // are.
                           SceneObject(scene, "TableManager")["components"].push_back({{"type", "Jukebox"}});
                       });
                   },
                   "scenes/MainGame: TableManager: unknown component type \"Jukebox\"; skipped"}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) { return std::string(param.param.name); });

// A prize whose model file is null is refused with a line; the game goes on.
TEST(BrokenModelTest, AConfiguredPrizeWithANullModelIsRefused) {
    BrokenData data;
    data.Replace("Collections/1/1.json", "null");
    TableScene scene(1, data.path());
    scene.Load();
    // The broken model goes unnoticed until this call asks for it. Two lines are then expected,
    // one about the unreadable prefab and one about the prize that has no model.
    scene.Find<CoinDropSystem>()->SpawnCollectable(1, 1, {0.0f, 1.0f, 2.0f});
    scene.Run(0.5);
    EXPECT_TRUE(scene.runtime().LogContains("Prefab Collections/1/1 is not an object tree"));
    EXPECT_TRUE(scene.runtime().LogContains("Collectable : no model at Collections/1/1"));
}

}  // namespace
}  // namespace game::test
