/*
 * Checks PlayerPropertiesManager by itself, with settings kept in memory and variables owned by
 * the fixture instead of a loaded scene. A test first prepares variables, settings and services,
 * then calls Make, which wires the manager, activates it and runs one frame. That order matters:
 * the first-game decision, the start values and the first score submission all happen inside Make,
 * so anything meant to influence them must be in place earlier. Afterwards the test changes
 * variables or lets time run, and reads the outcome from those same variables, which the manager
 * shares.
 */
#include "ProgressionFakes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SettingsModule.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/IntVariable.h"
#include "game/persistence/SaveAndLoadManager.h"
#include "game/progression/PlayerPropertiesManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace game::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The player's numbers alone: a curve of 10 levels topping at 900 experience (100 more a
// level), a coin every 10 s up to 20 coins, silver coins paying 1 coin and 30 experience.
class PlayerPropertiesTest : public ::testing::Test {
protected:
    PlayerPropertiesTest() {
        runtime.AddModule(std::make_unique<engine::SettingsModule>(std::make_unique<engine::MemorySettingsStore>()));
        for (IntVariable* variable : {&coins, &capacity, &level, &xp, &xpCapacity, &gems, &coolDown, &shake}) {
            variable->OnAppStart();
        }
        pause.OnAppStart();
    }

    PlayerPropertiesManager& Make() {
        engine::GameObject& object = engine::GameObject::Create("PlayerPropertiesManager");
        // Inactive while it is being wired, so the manager starts only at SetActive(true), when
        // its variables and tables are all in place.
        object.SetActive(false);
        PlayerPropertiesManager& player = object.AddComponent<PlayerPropertiesManager>();
        player._gameplayPause = pause;
        player._playerCoins = coins;
        player._currentCoinGeneratorCapacity = capacity;
        player._playerLevel = level;
        player._playerXp = xp;
        player._currentLevelXpCapacity = xpCapacity;
        player._playerGems = gems;
        player._coinGeneratorCoolDown = coolDown;
        player._shakePowerUpPower = shake;
        player._maxFinalLevel = 10;
        player._maxFinalLevelXp = 900;
        player._coinsInformation = {{{1, 0, 30, 1}}};
        // Each entry is a value, the variable that takes it, and whether it applies to a new game
        // only. In a later game coins (true) keep what they hold, while the cool-down (false) goes
        // back to 10.
        player._initializeDataInt = {{100, coins, true}, {20, capacity, true}, {10, coolDown, false}};
        // Comes after the defaults and before activation, so a test can replace any field in time
        // for the manager's start.
        configure(player);
        object.SetActive(true);
        // The start values are expected right after Make returns; this frame gives the manager its
        // chance to apply them.
        runtime.Frame(kFrame);
        return player;
    }

    std::function<void(PlayerPropertiesManager&)> configure = [](PlayerPropertiesManager&) {};
    engine::Runtime runtime;
    BoolVariable pause{"GamePlayPause"};
    IntVariable coins{"PlayerCoins"};
    IntVariable capacity{"CurrentCoinGeneratorCapacity"};
    IntVariable level{"PlayerLevel", 1};
    IntVariable xp{"PlayerXp"};
    IntVariable xpCapacity{"CurrentLevelXpCapacity"};
    IntVariable gems{"PlayerGems"};
    IntVariable coolDown{"CoinGeneratorCoolDown"};
    IntVariable shake{"ShakePowerUpPower"};
};

TEST_F(PlayerPropertiesTest, TheCurveRaisesTheCapacityButNeverLowersIt) {
    PlayerPropertiesManager& player = Make();
    EXPECT_EQ(xpCapacity.RuntimeValue(), 100) << "level 1 of a curve reaching 900 at level 9";
    xpCapacity.NewValue(450);
    // 120 is past the curve's 100 for level 1 but short of the stored 450. The level staying at 1
    // shows that the stored capacity decides a climb, not the curve.
    xp.NewValue(120);
    EXPECT_EQ(level.RuntimeValue(), 1) << "a saved capacity above the curve stays";
    EXPECT_EQ(xpCapacity.RuntimeValue(), 450);
    level.NewValue(7);
    // The curve gives 900 * 7 / 9 = 700 for level 7, now above the stored 450, so this time the
    // capacity is raised.
    player.LevelHandler();
    EXPECT_EQ(xpCapacity.RuntimeValue(), 700);
    EXPECT_EQ(player.LevelCapacity(3), 300);
}

TEST_F(PlayerPropertiesTest, TheCurveIsComputedInSinglePrecisionAndTruncated) {
    PlayerPropertiesManager& player = Make();
    // Four levels leave three steps to the top: 100 / 3 = 33.3 gives 33, and 200 / 3 = 66.7 gives
    // 66 where rounding would give 67. Level 3 must still land on exactly 100, not 99.
    player._maxFinalLevel = 4;
    player._maxFinalLevelXp = 100;
    EXPECT_EQ(player.LevelCapacity(1), 33);
    EXPECT_EQ(player.LevelCapacity(2), 66);
    EXPECT_EQ(player.LevelCapacity(3), 100);
}

// The last level still gathers experience up to the top of the curve (the last gain may
// pass it), then none; the shake charge grows whatever the level.
TEST_F(PlayerPropertiesTest, AtTheLastLevelExperienceStopsAtTheTopAndNoLevelFollows) {
    PlayerPropertiesManager& player = Make();
    level.NewValue(10);
    // 880 is under the top of 900, so the first coin's 30 counts in full and gives 910. The second
    // coin finds 910 and adds no experience, yet both coins still pay 1 coin (100 to 102) and 30
    // of shake charge each.
    xp.NewValue(880);
    player.DroppableCoinReward(0);
    EXPECT_EQ(xp.RuntimeValue(), 910);
    player.DroppableCoinReward(0);
    EXPECT_EQ(xp.RuntimeValue(), 910);
    EXPECT_EQ(level.RuntimeValue(), 10);
    EXPECT_EQ(shake.RuntimeValue(), 40 + 60);
    EXPECT_EQ(coins.RuntimeValue(), 102);
}

TEST_F(PlayerPropertiesTest, AKindWithoutWinningsPaysNothing) {
    PlayerPropertiesManager& player = Make();
    // The winnings table has one entry, kind 0, so 7 lies past its end and -1 before its start.
    // Both must leave the coins at their start value of 100.
    player.DroppableCoinReward(7);
    player.DroppableCoinReward(-1);
    EXPECT_EQ(coins.RuntimeValue(), 100);
    EXPECT_TRUE(runtime.LogContains("no winnings for kind 7"));
}

TEST_F(PlayerPropertiesTest, AtCapacityTheGeneratorIdlesAndBelowItACoinComesJustAfterTheCoolDown) {
    PlayerPropertiesManager& player = Make();
    coins.NewValue(20);
    // Long enough for three cool-downs of 10 s, so a generator that kept running at capacity would
    // show up here. The timer stays at 0, which is why a full 10 s is still reported.
    runtime.RunFor(30.0, kFrame);
    EXPECT_EQ(coins.RuntimeValue(), 20);
    EXPECT_EQ(player.GeneratorTimer(), 0.0f);
    EXPECT_EQ(player.SecondsUntilNextCoin(), 10);
    coins.AddNewValue(-1);
    // 9.9 s stops just short of the cool-down, and the 0.2 s after it passes 10 s; the margins
    // keep frame rounding out of the result. With 0.1 s left the answer is still 1, not 0.
    runtime.RunFor(9.9, kFrame);
    EXPECT_EQ(coins.RuntimeValue(), 19);
    EXPECT_EQ(player.SecondsUntilNextCoin(), 1);
    runtime.RunFor(0.2, kFrame);
    EXPECT_EQ(coins.RuntimeValue(), 20);
    EXPECT_EQ(player.GeneratorTimer(), 0.0f);
}

TEST_F(PlayerPropertiesTest, TwoCoinsOrMoreCountAsHavingCoins) {
    PlayerPropertiesManager& player = Make();
    // Only the first pair spells out its type; the braced ones after it take the same type. The
    // boundary is between 1 and 2: a single coin counts as none.
    for (const auto& [held, has] : {std::pair{0, false}, {1, false}, {2, true}}) {
        coins.NewValue(held);
        EXPECT_EQ(player.PlayerHaveCoins(), has) << held;
    }
}

TEST_F(PlayerPropertiesTest, ANewGameTakesEveryStartValueAndStoresItsFlagASecondLater) {
    PlayerPropertiesManager& player = Make();
    EXPECT_EQ(coins.RuntimeValue(), 100);
    EXPECT_EQ(capacity.RuntimeValue(), 20);
    EXPECT_EQ(shake.RuntimeValue(), PlayerPropertiesManager::kFirstShakePower);
    EXPECT_FALSE(engine::Settings::HasKey(PlayerPropertiesManager::kFirstTimeKey));
    // Make has run a single frame, so the flag is still missing above; 1.1 s takes the run past
    // the one-second delay.
    runtime.RunFor(1.1, kFrame);
    EXPECT_EQ(engine::Settings::GetInt(PlayerPropertiesManager::kFirstTimeKey), 1);
    EXPECT_TRUE(player.IsPlayingForTheFirstTime()) << "the rest of the run is still the first game";
}

TEST_F(PlayerPropertiesTest, ALaterGameResetsOnlyTheEveryStartValues) {
    // Stored before Make, because the manager decides at its start whether this is the first game.
    engine::Settings::SetInt(PlayerPropertiesManager::kFirstTimeKey, 1);
    coins.NewValue(7);
    coolDown.NewValue(99);
    shake.NewValue(3);
    PlayerPropertiesManager& player = Make();
    EXPECT_FALSE(player.IsPlayingForTheFirstTime());
    EXPECT_EQ(coins.RuntimeValue(), 7);
    EXPECT_EQ(coolDown.RuntimeValue(), 10);
    EXPECT_EQ(shake.RuntimeValue(), 3);
}

TEST_F(PlayerPropertiesTest, ANewInstallThatRestoredACloudSaveKeepsWhatItRestored) {
    // The first-time key is missing, so this looks like a new game, but the cloud mark holds back
    // the new-game values: coins stay at 7 instead of 100, and the shake charge at 3.
    SaveAndLoadManager::PlayerPropertiesLoadedFromCloud() = true;
    coins.NewValue(7);
    level.NewValue(12);
    shake.NewValue(3);
    Make();
    EXPECT_EQ(coins.RuntimeValue(), 7);
    EXPECT_EQ(level.RuntimeValue(), 12);
    EXPECT_EQ(shake.RuntimeValue(), 3);
    EXPECT_EQ(coolDown.RuntimeValue(), 10) << "every-start values still apply";
    EXPECT_EQ(engine::Settings::GetInt(PlayerPropertiesManager::kFirstTimeKey), 1) << "stored at once";
}

// A signed-in Google player's first game is saved at once, 4 s in.
TEST_F(PlayerPropertiesTest, ASignedInFirstGameIsSavedFourSecondsIn) {
    auto& services = engine::GameObject::Create("Services");
    // The sign-in, the save recorder and the account status all have to exist before Make. The 3.9
    // s and 0.2 s runs then bracket the 4 s mark, and false in both lists means a save that is not
    // spread out.
    services.AddComponent<RecordingGameServices>().signedIn = true;
    RecordingSaves& saves = services.AddComponent<RecordingSaves>();
    engine::Settings::SetInt(PlayerPropertiesManager::kAccountStatusKey, 2);
    Make();
    runtime.RunFor(3.9, kFrame);
    EXPECT_TRUE(saves.propertySaves.empty());
    runtime.RunFor(0.2, kFrame);
    EXPECT_EQ(saves.propertySaves, (std::vector<bool>{false}));
    EXPECT_EQ(saves.tableSaves, (std::vector<bool>{false}));
    EXPECT_TRUE(runtime.LogContains("PlayerPropertiesManager :: Manual online save after initializing"));
}

TEST_F(PlayerPropertiesTest, TheScoreGoesToTheLeaderboardAtStart) {
    RecordingGameServices& games = engine::GameObject::Create("Services").AddComponent<RecordingGameServices>();
    IntVariable score("PlayerScore", 321);
    score.OnAppStart();
    // Make does not wire a score, so it goes in through configure. Assigned after Make it would
    // miss the submission made at start.
    configure = [&score](PlayerPropertiesManager& player) { player._playerScore = score; };
    Make();
    EXPECT_EQ(games.scores, (std::vector<std::int64_t>{321}));
}

}  // namespace
}  // namespace game::test
