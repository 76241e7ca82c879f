/*
 * Plays the progression rules through the real scene: experience becomes levels, levels open
 * popups, and closing a popup raises an event whose factor decides the reward. A test sets
 * variables by name or calls the reward manager or the interface, lets time pass, then checks
 * variables, card texts and what the recording services kept. Time matters throughout, because
 * rewards fly to their counters and are credited on arrival, and waiting popups open one after
 * another. The doubling tests run once for each way an ad can end.
 */
#include "../ui/InterfaceScene.h"
#include "ProgressionFakes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"
#include "game/foundation/IntGameEvent.h"
#include "game/progression/LevelUpPopUp.h"
#include "game/progression/PlayerPropertiesManager.h"
#include "game/progression/ProgressionDump.h"
#include "game/progression/RewardManager.h"
#include "game/table/ObjectPooler.h"
#include "game/ui/ItemUi.h"
#include "game/ui/UiManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace game::test {
namespace {

constexpr const char* kDouble = "Popups/LevelUp/Panel/Double";

// The real game scene with recording analytics, attribution and game services.
class ProgressionSceneTest : public ::testing::Test {
protected:
    ProgressionSceneTest() {
        engine::GameObject& services = engine::GameObject::Create("Recorders");
        analytics = &services.AddComponent<RecordingAnalytics>();
        attribution = &services.AddComponent<RecordingAttribution>();
        games = &services.AddComponent<RecordingGameServices>();
        // Raised as a popup gives its reward, so factors gets one entry per closed popup: 1 for
        // the plain reward, 2 for the doubled one.
        factorEvent().RegisterFunction(engine::Action<int>::Of([this](int factor) { factors.push_back(factor); }));
    }

    PlayerPropertiesManager& player() { return *scene.table().Find<PlayerPropertiesManager>(); }
    RewardManager& rewards() { return *scene.table().Find<RewardManager>(); }
    // Looks the popup up by path at each call. One object serves all levels, so what it returns
    // describes the popup open at that moment.
    LevelUpPopUp& popup() const { return *engine::GameObject::Find("Popups/LevelUp")->GetComponent<LevelUpPopUp>(); }
    IntGameEvent& factorEvent() { return *scene.table().assets().Get<IntGameEvent>("LevelUpRewardEvent"); }
    IntVariable& variable(const char* name) { return scene.variable(name); }
    std::string Card(int index) const {
        return scene.Text("Popups/LevelUp/Panel/Cards/Card" + std::to_string(index) + "/Value");
    }

    std::string CardIcon(int index) const {
        const std::string path = "Popups/LevelUp/Panel/Cards/Card" + std::to_string(index) + "/Icon";
        return engine::GameObject::Find(path)->GetComponent<engine::Image>()->sprite();
    }

    // Declared ahead of the other data members and so built first: the constructor body needs a
    // running scene to create its objects in and to take the event from.
    InterfaceScene scene{true};
    RecordingAnalytics* analytics = nullptr;
    RecordingAttribution* attribution = nullptr;
    RecordingGameServices* games = nullptr;
    std::vector<int> factors;
};

TEST_F(ProgressionSceneTest, AGainWorthThreeLevelsClimbsThemOneByOneEachWithItsPopup) {
    const int needed = player().LevelCapacity(1) + player().LevelCapacity(2) + player().LevelCapacity(3);
    // A single gain that covers levels 1, 2 and 3 with 7 to spare. Each climb takes its own
    // level's capacity off, which leaves level 4 with 7 experience.
    variable("PlayerXp").AddNewValue(needed + 7);
    EXPECT_EQ(variable("PlayerLevel").RuntimeValue(), 4);
    EXPECT_EQ(variable("PlayerXp").RuntimeValue(), 7);
    EXPECT_EQ(variable("CurrentLevelXpCapacity").RuntimeValue(), player().LevelCapacity(4));
    EXPECT_EQ(analytics->designs,
              (std::vector<std::string>{"General:LevelUp_2", "General:LevelUp_3", "General:LevelUp_4"}));
    // One event per level reached; index 2 is the last climb and must carry level 4.
    ASSERT_EQ(attribution->events.size(), 3u);
    EXPECT_EQ(attribution->events[2].first, "tmyyf");
    EXPECT_EQ(attribution->events[2].second, (std::map<std::string, std::string>{{"current_level", "4"}}));
    EXPECT_EQ(scene.ui().PopupWaitList().size(), 2u) << "one popup open, two waiting";
    // The player is at level 4 already, yet the popups must show 2, 3 and 4 in turn: each keeps
    // the level it was queued for. The 3 s after each click leave time for the next one to open.
    for (int level = 2; level <= 4; ++level) {
        EXPECT_EQ(popup().Level(), level);
        EXPECT_EQ(scene.Text("Popups/LevelUp/Panel/Star/Level"), std::to_string(level));
        ASSERT_TRUE(scene.Click(InterfaceScene::kLevelUpContinue));
        scene.table().Run(3.0);
    }
    EXPECT_EQ(factors, (std::vector<int>{1, 1, 1}));
}

// The back key closes the open popup only: the next level's comes after it.
TEST_F(ProgressionSceneTest, TheBackKeyClosesOneLevelUpPopupWithThePlainReward) {
    // Enough for two climbs, so the popup for level 2 opens and the one for level 3 waits.
    variable("PlayerXp").AddNewValue(player().LevelCapacity(1) + player().LevelCapacity(2));
    scene.Settle();
    scene.Back();
    EXPECT_EQ(factors, (std::vector<int>{1}));
    scene.table().Run(3.0);
    EXPECT_TRUE(popup().IsShown());
    EXPECT_EQ(popup().Level(), 3);
    // Closing the first popup must not leave the game running, because the second has taken its
    // place.
    EXPECT_TRUE(scene.pause().RuntimeValue());
}

// Level 15 of the game's rules: coins and gems, a prize (every 3 from 3) and a shake
// (every 5 from 5).
TEST_F(ProgressionSceneTest, ThePopupListsTheLevelsRewardsOnItsCards) {
    // Set before LevelUpRewards, which picks the rewards for the player's current level. 15 is 3 +
    // 4 * 3 and also 5 + 2 * 5, so the prize and the shake both fall due and make four rewards
    // with the coins and gems.
    variable("PlayerLevel").NewValue(15);
    const std::vector<LevelUpReward> applying = rewards().LevelUpRewards();
    ASSERT_EQ(applying.size(), 4u);
    scene.ui().LevelUp(15, applying);
    scene.Settle();
    EXPECT_EQ(Card(0), std::to_string(applying[0].ShownAmount(15, 1)));
    EXPECT_EQ(Card(1), std::to_string(applying[1].ShownAmount(15, 1)));
    EXPECT_EQ(Card(2), "1");
    EXPECT_EQ(Card(3), "1");
    EXPECT_FALSE(scene.Active(kDouble)) << "no video on the desktop";
    EXPECT_EQ(CardIcon(2), "ui/icon_prize");
    EXPECT_EQ(CardIcon(3), "ui/icon_shake");
    for (int index = 0; index < 4; ++index) {
        const std::string icon = CardIcon(index);
        // A sprite name on the card does not prove that there is a picture, so the file itself is
        // looked for in the data folder.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(COINPUSHER_DATA_DIR) / (icon + ".png"))) << icon;
    }
}

// One way for the ad to end, with the factor the event must then carry and the text expected on
// the prize card.
struct AdCase {
    ScriptedAds::Ending ending;
    int factor;
    const char* collectableCard;
};

class DoublingTest : public ProgressionSceneTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(DoublingTest, OnlyAWatchedAdDoublesTheRewardAndEitherWayTheOfferGoes) {
    engine::GameObject::Create("Ads").AddComponent<ScriptedAds>(GetParam().ending);
    // Level 3 is the first with a prize and comes before the first shake at 5, so the cards are
    // coins, gems and prize, and Card(2) is the prize.
    variable("PlayerLevel").NewValue(3);
    scene.ui().LevelUp(3, rewards().LevelUpRewards());
    // The scripted ad ends inside ShowAd, so the click alone settles whether the reward doubles.
    // The factor is not raised until the popup closes.
    ASSERT_TRUE(scene.Click(kDouble));
    EXPECT_FALSE(scene.Active(kDouble));
    EXPECT_EQ(Card(2), GetParam().collectableCard);
    ASSERT_TRUE(scene.Click(InterfaceScene::kLevelUpContinue));
    EXPECT_EQ(factors, (std::vector<int>{GetParam().factor}));
}

// Backing out: the reward the continue button would give, doubled or not.
TEST_P(DoublingTest, TheBackKeyClosesThePopupWithTheRewardItsContinueButtonGives) {
    engine::GameObject::Create("Ads").AddComponent<ScriptedAds>(GetParam().ending);
    variable("PlayerLevel").NewValue(3);
    scene.ui().LevelUp(3, rewards().LevelUpRewards());
    ASSERT_TRUE(scene.Click(kDouble));
    scene.Back();
    EXPECT_EQ(factors, (std::vector<int>{GetParam().factor}));
    EXPECT_FALSE(scene.Active("Popups/LevelUp"));
    // This popup was opened by hand with none waiting behind it, so closing it lifts the pause and
    // returns the player to the main page.
    EXPECT_FALSE(scene.pause().RuntimeValue());
    EXPECT_TRUE(scene.ui().IsPlayerOnMainPage());
}

// Ads may go live after the popup opened: the double shows once a video is ready and not
// again after its ad.
TEST_P(DoublingTest, TheDoubleShowsOnceAVideoIsReadyAndNotAgainAfterItsAd) {
    ScriptedAds& ads = engine::GameObject::Create("Ads").AddComponent<ScriptedAds>(GetParam().ending);
    // Turned off before the popup opens, so the popup first appears without an offer and has to
    // notice the video later.
    ads.ready = false;
    variable("PlayerLevel").NewValue(3);
    scene.ui().LevelUp(3, rewards().LevelUpRewards());
    scene.Settle();
    EXPECT_FALSE(scene.Active(kDouble));
    ads.ready = true;
    scene.Settle();
    ASSERT_TRUE(scene.Click(kDouble));
    // The fake still reports a video ready, so these frames give the popup every chance to offer
    // the double again. It must not, whichever way the ad ended.
    scene.Settle();
    EXPECT_FALSE(scene.Active(kDouble));
    EXPECT_EQ(Card(2), GetParam().collectableCard);
    ASSERT_TRUE(scene.Click(InterfaceScene::kLevelUpContinue));
    EXPECT_EQ(factors, (std::vector<int>{GetParam().factor}));
}

// Only a completed ad gives factor 2 and a prize card reading "2"; failing and cancelling both
// keep the plain reward.
INSTANTIATE_TEST_SUITE_P(AdEndings, DoublingTest,
                         ::testing::Values(AdCase{ScriptedAds::Ending::Completed, 2, "2"},
                                           AdCase{ScriptedAds::Ending::Failed, 1, "1"},
                                           AdCase{ScriptedAds::Ending::Cancelled, 1, "1"}));

TEST_F(ProgressionSceneTest, ALevelsCoinsAndGemsFlyToTheirCountersAndAreReported) {
    variable("PlayerLevel").NewValue(2);
    const int coins = variable("PlayerCoins").RuntimeValue();
    const int gems = variable("PlayerGems").RuntimeValue();
    // The argument is the factor, not the level. Level 2 pays 70 coins and 3 gems, so factor 2
    // brings 140 and 6. No prize is due before level 3, which is why exactly two resource events
    // are expected.
    rewards().GiveLevelUpReward(2);
    EXPECT_EQ(variable("PlayerCoins").RuntimeValue(), coins) << "credited on arrival";
    scene.table().Run(3.0);
    EXPECT_EQ(variable("PlayerCoins").RuntimeValue(), coins + 2 * 70);
    EXPECT_EQ(variable("PlayerGems").RuntimeValue(), gems + 2 * 3);
    ASSERT_EQ(analytics->resources.size(), 2u);
    EXPECT_EQ(analytics->resources[0].currency, "Coin");
    EXPECT_EQ(analytics->resources[0].amount, 140.0f);
    EXPECT_EQ(analytics->resources[1].currency, "Gem");
    EXPECT_EQ(analytics->resources[1].itemId, "LevelUpReward");
}

// The game closing while rewards fly: each is credited, as the closing save finds them, and
// nothing animates the counters going away with it.
TEST_F(ProgressionSceneTest, RewardsInFlightWhenTheGameClosesAreCreditedQuietly) {
    variable("PlayerLevel").NewValue(2);
    const int coins = variable("PlayerCoins").RuntimeValue();
    const int gems = variable("PlayerGems").RuntimeValue();
    const int score = variable("PlayerScore").RuntimeValue();
    rewards().GiveLevelUpReward(2);
    rewards().PropertiesReward(PropertiesRewardType::Score, 500);
    const int xp = variable("PlayerXp").RuntimeValue();
    const int capacity = player().LevelCapacity(2);
    // One more than level 2 needs, so this reward can raise the level when it is credited.
    rewards().PropertiesReward(PropertiesRewardType::xp, capacity + 1);
    // A single frame leaves the rewards in the air; running longer would let them arrive and
    // defeat the test.
    scene.table().Frame();
    scene.table().runtime().scenes().UnloadAll();
    EXPECT_EQ(variable("PlayerCoins").RuntimeValue(), coins + 2 * 70);
    EXPECT_EQ(variable("PlayerGems").RuntimeValue(), gems + 2 * 3);
    EXPECT_EQ(variable("PlayerScore").RuntimeValue(), score + 500);
    // If the level rose to 3, the capacity was taken off the experience and is added back here.
    // Starting from 0 experience, a climb leaves 1 and 1 + capacity is the amount given; without a
    // climb the whole amount is still in PlayerXp.
    const int climbed = variable("PlayerLevel").RuntimeValue() == 3 ? capacity : 0;
    EXPECT_EQ(climbed + variable("PlayerXp").RuntimeValue(), xp + capacity + 1)
        << "the experience is kept, whether the level rises now or at the next start";
    // Crediting during the unload must not touch interface objects that are going away; an error
    // in the log would give that away.
    for (const auto& entry : scene.table().runtime().RecentLog()) {
        EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.line;
    }
}

TEST_F(ProgressionSceneTest, TheInterfacesQuitSavesTheRewardsStillFlying) {
    RecordingSaves& saves = engine::GameObject::Create("Saves").AddComponent<RecordingSaves>();
    // The recorder notes the coins at the moment of each properties save, which shows the order of
    // crediting and saving, not just the final total.
    saves.watched = engine::Ref<IntVariable>(variable("PlayerCoins"));
    variable("PlayerLevel").NewValue(2);
    const int coins = variable("PlayerCoins").RuntimeValue();
    rewards().GiveLevelUpReward(2);
    scene.table().Frame();
    scene.ui().CloseTheApplication();
    // Exactly one save, and it already holds the 140 coins that were still flying: the quit
    // credits first and saves after.
    EXPECT_EQ(saves.watchedAtSave, (std::vector<int>{coins + 2 * 70}));
    EXPECT_TRUE(scene.table().runtime().QuitRequested());
}

TEST_F(ProgressionSceneTest, ADoubledPrizeDropsTwoPrizesASecondApartEachSavedFiveSecondsLater) {
    engine::GameObject& services = engine::GameObject::Create("Inventory");
    CountingInventory& inventory = services.AddComponent<CountingInventory>();
    RecordingSaves& saves = services.AddComponent<RecordingSaves>();
    // Leaves the prize as the only reward, from level 3 and every 3 levels; 6 = 3 + 3 is such a
    // level. With no coins or gems, the requests and saves below come from the prizes alone.
    rewards()._levelUpRewards = {{PropertiesRewardType::collectable, 1.0f, 0.0f, 3, 3}};
    variable("PlayerLevel").NewValue(6);
    rewards().GiveLevelUpReward(2);
    // The first prize is asked for within the call, and the second between 0.9 s and 1.1 s later.
    EXPECT_EQ(inventory.requests, 1);
    scene.table().Run(0.9);
    EXPECT_EQ(inventory.requests, 1);
    scene.table().Run(0.2);
    EXPECT_EQ(inventory.requests, 2);
    EXPECT_EQ((*ObjectPooler::RuntimeCollectableData)->size(), 2u) << "both prizes are on the table";
    // Brings the clock to 4.9 s, just before the first prize's save at 5 s. The next 0.2 s passes
    // it, and one more second reaches 6.1 s, past the second prize's save at 6 s.
    scene.table().Run(3.8);
    EXPECT_TRUE(saves.propertySaves.empty());
    scene.table().Run(0.2);
    EXPECT_EQ(saves.propertySaves, (std::vector<bool>{true}));
    scene.table().Run(1.0);
    EXPECT_EQ(saves.propertySaves, (std::vector<bool>{true, true}));
    EXPECT_EQ(saves.tableSaves, (std::vector<bool>{true, true}));
}

TEST_F(ProgressionSceneTest, AScoreRewardReachesTheLeaderboardOnlyOnArrival) {
    variable("PlayerScore").NewValue(40);
    rewards().PropertiesReward(PropertiesRewardType::Score, 25);
    // Neither setting the score to 40 nor starting the reward sends anything; the board hears of
    // it when the 25 arrive, and then gets the total of 65, not the gain.
    EXPECT_TRUE(games->scores.empty());
    EXPECT_EQ(ProgressionDump::Section()["rewardsInFlight"].size(), 1u);
    scene.table().Run(3.0);
    EXPECT_EQ(games->scores, (std::vector<std::int64_t>{65}));
    EXPECT_TRUE(ProgressionDump::Section()["rewardsInFlight"].empty());
}

TEST_F(ProgressionSceneTest, TheGeneratorBarCountsDownBelowCapacityAndSaysFullAtIt) {
    constexpr const char* kLabel = "MainInterface/BottomBar/CoinGenerator/Label";
    IntVariable& coins = variable("PlayerCoins");
    coins.NewValue(variable("CurrentCoinGeneratorCapacity").RuntimeValue());
    // The label is checked after a frame has passed, so that the bar can pick up the new coin
    // count.
    scene.Frame();
    EXPECT_EQ(scene.Text(kLabel), "Full");
    coins.AddNewValue(-1);
    scene.table().Run(1.5);
    const int coolDown = variable("CoinGeneratorCoolDown").RuntimeValue();
    // 1.5 s in: the bar truncates the time left, the out-of-coins dialogue the time gone.
    EXPECT_EQ(scene.Text(kLabel), "Next coin in " + std::to_string(coolDown - 2) + "s");
    // With a cool-down of 10, 1.5 s in: the bar truncates the 8.5 s left to 8, while this
    // truncates the 1.5 s gone to 1 and answers 9. The two therefore differ by one second here.
    EXPECT_EQ(player().SecondsUntilNextCoin(), coolDown - 1);
}

TEST_F(ProgressionSceneTest, TheDumpShowsTheLevelTheCurveAndTheGenerator) {
    const auto section = ProgressionDump::Section();
    EXPECT_EQ(section["level"], 1);
    EXPECT_EQ(section["capacity"], player().LevelCapacity(1));
    EXPECT_EQ(section["nextCapacity"], player().LevelCapacity(2));
    // Two zeros would satisfy the comparison with LevelCapacity above, so the capacity must also
    // be positive.
    EXPECT_GT(section["capacity"].get<int>(), 0);
    EXPECT_EQ(section["generatorCapacity"], variable("CurrentCoinGeneratorCapacity").RuntimeValue());
    // No time has run since the scene was set up, so the whole cool-down is still ahead.
    EXPECT_EQ(section["secondsUntilNextCoin"], variable("CoinGeneratorCoolDown").RuntimeValue());
}

}  // namespace
}  // namespace game::test
