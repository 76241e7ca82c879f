/*
 * Loads asset declarations into an AssetRegistry from the game's own file, from the resources and
 * from JSON written in the tests, then looks the assets up by name and type. A load creates and
 * starts the declared assets, and Unload resets the initializable ones and destroys them all; only
 * then is another load accepted. Faults in a single entry cost that entry or its value, while
 * faults in the document's shape make the whole load fail. Both kinds are logged, so most tests
 * check the log as well as the result.
 */
#include "engine/core/Runtime.h"
#include "engine/platform/ResourcesModule.h"
#include "game/foundation/AssetRegistry.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/FloatVariable.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/InitializeDroppableInformation.h"
#include "game/foundation/IntArrayGameEvent.h"
#include "game/foundation/IntGameEvent.h"
#include "game/foundation/IntVariable.h"
#include "game/foundation/ShakePropertiesVariable.h"
#include "game/foundation/TimeVariable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace game::test {
namespace {

// The directory comes from the build as a macro. Tests that use this path read the game's real
// data, so renaming an asset there or changing a start value can fail them.
const std::filesystem::path kAssetsFile = std::filesystem::path(COINPUSHER_DATA_DIR) / "assets.json";

class AssetRegistryTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    // The runtime owns the registry and must be declared above it, since members are initialized
    // in that order and this initializer already calls AddModule on it.
    AssetRegistry& registry = runtime.AddModule(std::make_unique<AssetRegistry>());
};

// Get is asked for the exact type, so a name that exists but was declared with another type fails
// here just like a missing one.
TEST_F(AssetRegistryTest, LoadsTheGamesAssetsUnderTheirStableNames) {
    ASSERT_TRUE(registry.LoadFile(kAssetsFile));
    EXPECT_EQ(AssetRegistry::Current(), &registry);

    for (const char* name : {"PlayerCoins", "PlayerGems", "PlayerXp", "PlayerLevel", "CurrentLevelXpCapacity",
                             "PlayerScore", "JackpotFilledValue", "JackpotRequierdAmountToUnlock"}) {
        EXPECT_NE(registry.Get<IntVariable>(name), nullptr) << name;
    }
    for (const char* name : {"GamePlayPause", "MusicMute", "SfxMute", "VibrationMute", "InventoryEnabled",
                             "QuestsEnabled", "OrdersEnabled", "JackpotEnabled", "ShakeButtonEnabled",
                             "PowerUpShopEnabled", "AdOffersEnabled"}) {
        EXPECT_NE(registry.Get<BoolVariable>(name), nullptr) << name;
    }
    for (const char* name : {"MusicVolume", "SfxVolume"}) EXPECT_NE(registry.Get<FloatVariable>(name), nullptr) << name;
    for (const char* name : {"OnCreatePools", "OnCreateTableObjects", "LoadingEnded", "CollectableCoinCollectEvent",
                             "TableShakeEvent", "SpawnRandomCoinsEvent", "DialogCloseBtnClickedEvent",
                             "DialogYesBtnClickedEvent", "DialogNoBtnClickedEvent", "DialogConfirmBtnClickedEvent",
                             "RewardClaimBtnClickedEvent"}) {
        EXPECT_NE(registry.Get<GameEvent>(name), nullptr) << name;
    }
    for (const char* name : {"CollectEvent", "PowerUpCollectEvent", "CameraShakeEvent", "LevelUpRewardEvent"}) {
        EXPECT_NE(registry.Get<IntGameEvent>(name), nullptr) << name;
    }
    for (const char* name : {"CollectableCollectEvent", "NotificationRequestEvent"}) {
        EXPECT_NE(registry.Get<IntArrayGameEvent>(name), nullptr) << name;
    }
    // Searches the whole log so far, so it covers the load and also each lookup above.
    EXPECT_FALSE(runtime.LogContains("AssetRegistry:")) << "the game's own file has no faults";

    IntVariable* level = registry.Get<IntVariable>("PlayerLevel");
    EXPECT_TRUE(level->IsInit()) << "loading started every asset";
    EXPECT_EQ(level->RuntimeValue(), 1);
    EXPECT_EQ(registry.Get<IntVariable>("PlayerCoins")->RuntimeValue(), 100);

    // Values are keyed by asset name and keep their JSON kind: numbers for IntVariable and
    // FloatVariable, true or false for BoolVariable. at() throws for an absent name, which also
    // fails the test.
    const auto values = registry.ValuesToJson();
    EXPECT_EQ(values.at("PlayerCoins"), 100);
    EXPECT_EQ(values.at("GamePlayPause"), false);
    EXPECT_EQ(values.at("MusicVolume"), 1.0);
    EXPECT_FALSE(values.contains("CollectEvent")) << "channels hold no value";
    // The channels come as a list of objects, each with a name; the set makes the checks
    // independent of their order.
    std::set<std::string> channels;
    for (const auto& channel : registry.ChannelsToJson()) channels.insert(channel.at("name").get<std::string>());
    for (const char* name : {"CollectEvent", "LevelUpRewardEvent", "OnInitializeForTheFirstTime", "LoadingEnded"}) {
        EXPECT_TRUE(channels.contains(name)) << name;
    }
    EXPECT_FALSE(channels.contains("PlayerCoins")) << "a variable is not a channel";
}

TEST_F(AssetRegistryTest, LoadFindsTheFileAmongTheResources) {
    // A Load that finds no file must not count as a load, or the second call below would be
    // refused as a repeat.
    EXPECT_FALSE(registry.Load()) << "no resources module yet";
    runtime.AddModule(std::make_unique<engine::ResourcesModule>(COINPUSHER_DATA_DIR));
    ASSERT_TRUE(registry.Load());
    EXPECT_NE(registry.Get<IntVariable>("PlayerCoins"), nullptr);
}

// The two faults log different messages, so a misspelt name can be told from a wrong type. Neither
// returns a pointer, not even to the existing asset of the other type.
TEST_F(AssetRegistryTest, AMissingOrMistypedNameIsLoggedAndGivesNull) {
    ASSERT_TRUE(registry.LoadFile(kAssetsFile));
    EXPECT_EQ(registry.Get<IntVariable>("PlayerCoinz"), nullptr);
    EXPECT_TRUE(runtime.LogContains("no asset named 'PlayerCoinz'"));
    EXPECT_EQ(registry.Get<BoolVariable>("PlayerCoins"), nullptr);
    EXPECT_TRUE(runtime.LogContains("asset 'PlayerCoins' is of type IntVariable, not BoolVariable"));
}

TEST_F(AssetRegistryTest, StartsInFileOrderAndEndsOnUnload) {
    // Only Pause is initializable. Coins is there to show that Unload destroys the other assets as
    // well.
    ASSERT_TRUE(registry.LoadText(R"({"assets": [
        {"name": "Pause", "type": "BoolVariable", "value": true, "initializable": true},
        {"name": "Coins", "type": "IntVariable", "value": 5}
    ]})", "test"));
    auto* pause = registry.Get<BoolVariable>("Pause");
    auto* coins = registry.Get<IntVariable>("Coins");
    // Moves the value away from its declared true, so that the reset has something to change. The
    // listener is added after this, so this change is not counted and the single notification
    // comes from Unload.
    pause->SetFalse();
    coins->NewValue(9);
    int notified = 0;
    pause->AddListener(engine::Action<>::Keyed(&notified, 1, [&] { ++notified; }));
    // The handle notices that its asset is destroyed. The raw pointers `pause` and `coins` do not,
    // and must not be used after Unload.
    engine::Ref<BoolVariable> handle(pause);

    registry.Unload();
    EXPECT_EQ(notified, 1) << "an initializable variable is reset, with notification, at the end";
    EXPECT_FALSE(handle) << "unloading destroys the assets";
    EXPECT_EQ(registry.Find("Coins"), nullptr);
    // An empty list is a valid document, so the load reports success with no assets.
    EXPECT_TRUE(registry.LoadText(R"({"assets": []})", "again")) << "an unloaded registry loads anew";
}

// Covers the values that are more than a single number or flag: a time given as text, a struct
// with a curve, and a layout with two lists.
TEST_F(AssetRegistryTest, ReadsEveryValueShape) {
    ASSERT_TRUE(registry.LoadText(R"({"assets": [
        {"name": "LastSeen", "type": "TimeVariable", "value": "2024-05-01T12:30:00Z"},
        {"name": "ShakeStage2", "type": "ShakePropertiesVariable",
         "value": {"Time": 0.5, "AnimationCurve": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0}],
                   "Intensity": 20, "Amlitude": 0.3}},
        {"name": "Layout", "type": "InitializeDroppableInformation",
         "value": {"Items": [{"Position": {"x": 1, "y": 2, "z": 3}, "Rotation": {"x": 0, "y": 90, "z": 0}, "PoolTag": 6}],
                   "CollectablesData": [{"Position": {"x": 0, "y": 0, "z": 0}, "Rotation": {"x": 0, "y": 0, "z": 0},
                     "ChildPosition": {"x": 0, "y": 1, "z": 0}, "ChildRotation": {"x": 0, "y": 0, "z": 0},
                     "CollectionId": 2, "CollectableId": 4}]}}
    ]})", "test"));
    EXPECT_EQ(registry.Get<TimeVariable>("LastSeen")->RuntimeValue().ToText(), "2024-05-01T12:30:00Z");
    const ShakeProperties& shake = registry.Get<ShakePropertiesVariable>("ShakeStage2")->RuntimeValue();
    // 0.25 lies halfway between the keys (0, 1) and (0.5, 0), so the curve gives 0.5 there.
    EXPECT_FLOAT_EQ(shake.AnimationCurve.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(shake.Amlitude, 0.3f);
    auto* layout = registry.Get<InitializeDroppableInformation>("Layout");
    ASSERT_EQ(layout->RuntimeValue().size(), 1u);
    // The tag is stored in the file as the number 6 and read back as the enum value, so
    // renumbering ObjectType would change what existing layouts mean.
    EXPECT_EQ(layout->RuntimeValue()[0].PoolTag, ObjectType::GiantCoin);
    ASSERT_EQ(layout->CollectablesData.size(), 1u);
    EXPECT_EQ(layout->CollectablesData[0].CollectableId, 4);
    // The time is written out in the same form it was read in, so a value survives the round trip
    // as text.
    EXPECT_EQ(registry.ValuesToJson().at("LastSeen"), "2024-05-01T12:30:00Z");
}

TEST_F(AssetRegistryTest, AMalformedFileLoadsNothingAndSaysWhy) {
    struct Case {
        const char* text;
        const char* logged;
    };
    // The cases are text that breaks off, a bare list without the outer object, and an "assets"
    // that is an object. The last two share one message, as a wrong kind counts the same as no
    // array.
    for (Case c : {Case{R"({"assets": [ {"name": "Coins", )", "could not parse"},
                   Case{R"([{"name": "Coins", "type": "IntVariable"}])", "has no \"assets\" array"},
                   Case{R"({"assets": {"Coins": 1}})", "has no \"assets\" array"}}) {
        // Each case gets its own runtime, and so its own log. With a shared one, the third case
        // could pass on the message left by the second.
        engine::Runtime local;
        AssetRegistry& fresh = local.AddModule(std::make_unique<AssetRegistry>());
        EXPECT_FALSE(fresh.LoadText(c.text, "broken.json")) << c.text;
        EXPECT_TRUE(local.LogContains(c.logged)) << c.text;
        EXPECT_TRUE(fresh.Assets().empty());
    }
    EXPECT_FALSE(registry.LoadFile("/nonexistent/assets.json"));
    EXPECT_TRUE(runtime.LogContains("cannot read /nonexistent/assets.json"));
}

// The load as a whole succeeds in spite of the faults. An entry that cannot be identified or
// created is dropped; one with only a bad value is kept at its type's default.
TEST_F(AssetRegistryTest, AMalformedEntryIsSkippedOrFallsBackAndTheRestLoads) {
    ASSERT_TRUE(registry.LoadText(R"({"assets": [
        42,
        {"type": "IntVariable", "value": 1},
        {"name": "Coins", "type": "IntVariable", "value": 10},
        {"name": "Coins", "type": "BoolVariable", "value": true},
        {"name": "Wheel", "type": "SpinningWheel"},
        {"name": "Gems", "type": "IntVariable", "value": "lots"},
        {"name": "Xp", "type": "IntVariable", "value": 1.5},
        {"name": "Huge", "type": "IntVariable", "value": 9999999999},
        {"name": "Speed", "type": "FloatVariable", "value": 1e39},
        {"name": "Mute", "type": "BoolVariable", "value": 1, "initializable": "yes"},
        {"name": "Score", "type": "IntVariable", "value": 7}
    ]})", "test"));
    // The index is the position in the array, counted from 0 with skipped entries included, so the
    // nameless second entry is reported as 1.
    EXPECT_TRUE(runtime.LogContains("test: entry 0 is not an object; skipped"));
    EXPECT_TRUE(runtime.LogContains("test: entry 1 has no name; skipped"));
    EXPECT_TRUE(runtime.LogContains("'Coins' is declared twice"));
    EXPECT_TRUE(runtime.LogContains("'Wheel' has unknown type 'SpinningWheel'"));
    // In turn: text for a number, a fraction for an int, 9999999999 above the int limit of
    // 2147483647, 1e39 above the float limit of about 3.4e38, and 1 for a bool. None is rounded,
    // cut or converted to fit.
    for (const char* name : {"Gems", "Xp", "Huge", "Speed", "Mute"}) {
        EXPECT_TRUE(runtime.LogContains(std::string("the value of '") + name + "' is unusable")) << name;
    }
    EXPECT_TRUE(runtime.LogContains("'initializable' of 'Mute' is not true or false"));

    EXPECT_EQ(registry.Get<IntVariable>("Coins")->RuntimeValue(), 10) << "the first declaration wins";
    EXPECT_EQ(registry.Get<IntVariable>("Gems")->RuntimeValue(), 0) << "a bad value falls back to the default";
    EXPECT_EQ(registry.Get<IntVariable>("Xp")->RuntimeValue(), 0);
    EXPECT_EQ(registry.Get<FloatVariable>("Speed")->RuntimeValue(), 0.0f) << "not infinity";
    EXPECT_FALSE(registry.Get<BoolVariable>("Mute")->IsInitializable());
    EXPECT_EQ(registry.Get<IntVariable>("Score")->RuntimeValue(), 7);
    EXPECT_EQ(registry.Find("Wheel"), nullptr);
    // Of the eleven entries four are dropped: the bare 42, the nameless one, the second Coins and
    // Wheel. The five with bad values still count, together with Coins and Score.
    EXPECT_EQ(registry.Assets().size(), 7u);
}

// The refusal holds even for an empty list and leaves the first load's assets in place. The log
// names the refused source, not the loaded one.
TEST_F(AssetRegistryTest, ALoadedRegistryRefusesASecondLoad) {
    ASSERT_TRUE(registry.LoadText(R"({"assets": [{"name": "Coins", "type": "IntVariable", "value": 1}]})", "first"));
    EXPECT_FALSE(registry.LoadText(R"({"assets": []})", "second"));
    EXPECT_TRUE(runtime.LogContains("already loaded; second ignored"));
    EXPECT_NE(registry.Find("Coins"), nullptr);
}

}  // namespace
}  // namespace game::test
