/*
 * Loads the real game scene from a copy of its data in which one effect field is unusable, then
 * checks the logged warning and the value the effect took instead. Each BadValue row drives one
 * run: the data is written to a temporary folder, the scene is loaded from it, and only then is
 * the row's getter called. The getters need that order, because they look the effect up among the
 * live objects.
 */
#include "../table/TableScene.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Runtime.h"
#include "game/powerups/CoinShower.h"
#include "game/powerups/Shake.h"
#include "game/powerups/Walls.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace game::test {
namespace {

using Json = nlohmann::ordered_json;

struct BadValue {
    std::string effect;  // the object under PowerUps, named after its component
    std::string field;
    Json value;
    std::string warning;
    // The value the effect took instead.
    std::function<double()> taken;
    double nearest;
};

// A copy of the game's data with one effect's field set to a value it cannot use.
void WriteData(const std::filesystem::path& folder, const BadValue& bad) {
    // The recursive option is for the directories in this list; assets.json goes through the same
    // call as a single file.
    for (const char* part : {"assets.json", "prefabs", "scenes", "Json", "Collections"}) {
        std::filesystem::copy(std::filesystem::path(COINPUSHER_DATA_DIR) / part, folder / part,
                              std::filesystem::copy_options::recursive);
    }
    const std::filesystem::path scene = folder / "scenes" / "MainGame.json";
    // The temporary input stream closes at the end of this statement, so the same path can be
    // opened for writing below.
    Json document = Json::parse(std::ifstream(scene));
    for (Json& object : document["objects"]) {
        if (object.value("name", "") != "PowerUps") continue;
        for (Json& effect : object["children"]) {
            // The field is set on the first component of the object, so the effect has to come
            // first in that list.
            if (effect["name"] == bad.effect) effect["components"][0][bad.field] = bad.value;
        }
    }
    std::ofstream(scene) << document.dump(2);
}

class EffectDataTest : public ::testing::TestWithParam<BadValue> {};

// A value the effect cannot run with is a warning naming it, and the nearest one it can.
TEST_P(EffectDataTest, AnUnusableValueIsAWarningAndTheNearestUsableOne) {
    const BadValue& bad = GetParam();
    // Declared before the scene, so it is destroyed after it.
    engine::test::TempFolder folder;
    WriteData(folder.path(), bad);
    TableScene scene(1, folder.path());
    scene.Load();
    EXPECT_TRUE(scene.runtime().LogContains(bad.warning)) << bad.field;
    // Compared exactly: a value merely close to the limit fails.
    EXPECT_EQ(bad.taken(), bad.nearest) << bad.field;
}

INSTANTIATE_TEST_SUITE_P(
    Effects, EffectDataTest,
    ::testing::Values(
        BadValue{"CoinShower", "_amount", 0, "CoinShower._amount: 0 is below 1",
                 [] { return engine::FindObjectOfType<CoinShower>()->_amount; }, 1},
        BadValue{"Walls", "_transitionTime", 0, "_transitionTime 0 is not above 0",
                 [] { return static_cast<double>(engine::FindObjectOfType<Walls>()->_transitionTime); },
                 static_cast<double>(Walls::kLeastTransitionTime)},
        BadValue{"Shake", "_requiredXpToFillShakePowerUpInitValue", 2, "InitValue: 2 is below 3",
                 [] { return engine::FindObjectOfType<Shake>()->FullCharge(); }, Shake::kLeastFullCharge}),
    [](const ::testing::TestParamInfo<BadValue>& param) { return param.param.effect; });

}  // namespace
}  // namespace game::test
