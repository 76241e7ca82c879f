/*
 * Plays the offline and daily rewards through the real scene, from the stored dates at the start
 * to the coins, prizes and power-ups that are paid. Each test describes a past with At, builds a
 * RewardsScene from it, then clicks, goes away or ends an ad and checks the popups, the variables,
 * the stored dates and the recorded analytics. The clock moves only when a test moves it, so
 * stored dates can be compared exactly. Payments that fly or wait are given 3 s of frames before
 * they are checked.
 */
#include "RewardsScene.h"
#include "engine/platform/Settings.h"
#include "game/powerups/PowerUpManager.h"
#include "game/progression/DailyRewardManager.h"
#include "game/progression/DailyRewardPanel.h"
#include "game/progression/OfflineRewardPopup.h"
#include "game/progression/RewardManager.h"
#include "game/standins/NotificationsStandIn.h"
#include "game/ui/UiManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace game::test {
namespace {

using Start = RewardsScene::Start;
constexpr long long kHour = 60 * 60;
constexpr long long kDay = 24 * kHour;

std::string Stored(const char* key) { return engine::Settings::GetString(key); }

// Both times are in seconds before now: 0 means just now, which keeps that reward out of a test
// about the other one, and nullopt means the key was never stored.
Start At(std::optional<long long> offlineAway, std::optional<long long> dailyAway, int coins = 10, int cap = 50,
         std::optional<ScriptedAds::Ending> ads = std::nullopt) {
    Start start;
    start.offlineAway = offlineAway;
    start.dailyAway = dailyAway;
    start.coins = coins;
    start.cap = cap;
    start.ads = ads;
    return start;
}

// Ads that are not live yet when the scene starts; each video shown plays until the test ends it.
Start NoVideoYet(Start start) {
    // Replaces whatever ending the start had, since these tests end each video themselves.
    start.ads = ScriptedAds::Ending::KeepsPlaying;
    start.videoReady = false;
    return start;
}

// The start of a player back after some time, on the game's data (270 s an offline coin).
struct StartCase {
    const char* what;
    Start start;
    // The coins offered by the popup; 0: no popup.
    int offered;
    // Whether the daily panel is open after the start.
    bool daily;
};

TEST(TimedRewardsSceneTest, AStartOffersTheCoinsOfTheTimeAwayWithinTheCapsAndTheDailyRewardOnceADayPassed) {
    // An hour is 3600 / 270 = 13 whole coins. With 45 of 50 held only 5 fit, and with 60 held none
    // do. 600 s are worth 2 coins, for which no popup opens. The daily reward needs the full day:
    // a minute less gives nothing.
    const StartCase cases[] = {
        {"an hour, far below the cap", At(kHour, 0, 10, 50), 13, false},
        {"an hour, near the cap", At(kHour, 0, 45, 50), 5, false},
        {"two coins' worth", At(600, 0), 0, false},
        {"above the cap", At(kHour, 0, 60, 50), 0, false},
        {"a first start", At(std::nullopt, std::nullopt), 0, false},
        {"a day less a minute", At(0, kDay - 60), 0, false},
        {"a day", At(0, kDay), 0, true},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        RewardsScene scene(c.start);
        const auto rewards = scene.Dump()["rewards"];
        EXPECT_EQ(scene.Active(RewardsScene::kOffline), c.offered > 0);
        EXPECT_EQ(rewards["offline"]["popup"], c.offered > 0 ? "shown" : "none");
        if (c.offered > 0) {
            EXPECT_EQ(scene.Text("Popups/OfflineReward/Panel/Value"), std::to_string(c.offered));
        }
        // The time not paid keeps adding up; a first start begins the count now.
        const long long since = c.start.offlineAway.value_or(0);
        // An open popup has not moved the date yet; only collecting does. On a first start the
        // absent key has been written with the present time.
        EXPECT_EQ(Stored(RewardManager::kLastOpenedKey), scene.Before(since));
        // Showing the daily panel does not claim it, so its date also stays where it was.
        EXPECT_EQ(Stored(DailyRewardManager::kClaimedDateKey), scene.Before(c.start.dailyAway.value_or(0)));
        EXPECT_EQ(rewards["daily"]["panelShown"], c.daily);
        if (c.offered > 0) {
            // Collecting closes the first span, so the hour away below is counted from here.
            ASSERT_TRUE(scene.Click(RewardsScene::kCollect));
            scene.table().Run(3.0);
            EXPECT_EQ(scene.coins(), c.start.coins + c.offered);
            EXPECT_EQ(Stored(RewardManager::kLastOpenedKey), scene.Before(0));
        }
        // A return pays at once, from the last grant, up to the cap.
        const int coins = scene.coins();
        scene.AwayFor(kHour);
        // Where nothing was collected, the earlier time is still owed. For the 600 s case that
        // makes 4200 s and 15 coins, where the hour alone would give 13.
        const long long span = (c.offered > 0 ? 0 : since) + kHour;
        // The outer max is for a player above the cap: 50 - 60 leaves -10 coins of room, which
        // must pay 0 and take nothing away.
        const int expected = std::max(0, std::min(static_cast<int>(span / 270), c.start.cap - coins));
        EXPECT_EQ(scene.coins(), coins + expected);
    }
}

// The start's popup waits while the player goes away again: the return pays only the hour
// after the popup's amount, which counts against the cap, and the popup pays its own once.
TEST(TimedRewardsSceneTest, AReturnWhileThePopupWaitsPaysOnlyTheTimeAfterItsAmount) {
    // The low cap is the point here: 10 held and 13 waiting in the popup leave room for 7 of the
    // next 13.
    RewardsScene scene(At(kHour, 0, 10, 30));
    ASSERT_TRUE(scene.Active(RewardsScene::kOffline));
    const std::string stored = Stored(RewardManager::kLastOpenedKey);
    scene.AwayFor(kHour);
    EXPECT_EQ(scene.coins(), 10 + 7) << "13 for the hour, but the popup's 13 are owed below the cap of 30";
    // After the clock moved, the old date was two hours back. The return has settled one of them
    // and the popup's hour is still open.
    EXPECT_EQ(Stored(RewardManager::kLastOpenedKey), scene.Before(kHour))
        << "moved on by the hour paid: a start after a kill pays the popup's hour once";
    // The popup keeps the amount it opened with; the second hour is not added to it.
    EXPECT_EQ(scene.Text("Popups/OfflineReward/Panel/Value"), "13");
    ASSERT_TRUE(scene.Click(RewardsScene::kCollect));
    scene.table().Run(3.0);
    EXPECT_EQ(scene.coins(), 30);
    EXPECT_FALSE(scene.Active(RewardsScene::kOffline));
    // The supply is full now, so another return pays nothing and opens no popup.
    scene.AwayFor(60);
    EXPECT_EQ(scene.coins(), 30);
    EXPECT_EQ(scene.Dump()["rewards"]["offline"]["popup"], "none");
    // One record for each payment, in the order paid: the return's 7, then the popup's 13. The
    // last return left none.
    ASSERT_EQ(scene.analytics().resources.size(), 2u);
    EXPECT_EQ(scene.analytics().resources[0].itemId, "OfflineCoinReward");
    EXPECT_EQ(scene.analytics().resources[0].amount, 7.0f);
    EXPECT_EQ(scene.analytics().resources[1].amount, 13.0f);
}

// The amount paid is 13 for the hour, or 26 when doubled. Both fit under the cap of 50 with 10
// coins held.
struct DoubleCase {
    ScriptedAds::Ending ending;
    bool backKey;
    int paid;
};

class OfflineDoubleTest : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(OfflineDoubleTest, OnlyAnAdWatchedToItsEndDoublesTheCoinsWhicheverWayThePopupCloses) {
    const DoubleCase c = GetParam();
    RewardsScene scene(At(kHour, 0, 10, 50, c.ending));
    ASSERT_TRUE(scene.Active(RewardsScene::kDouble));
    ASSERT_TRUE(scene.Click(RewardsScene::kDouble));
    // With these endings the ad is already over when the click returns, so the button and the
    // value can be checked at once.
    EXPECT_FALSE(scene.Active(RewardsScene::kDouble));
    EXPECT_EQ(scene.Text("Popups/OfflineReward/Panel/Value"), std::to_string(c.paid));
    if (c.backKey) {
        scene.Back();
    } else {
        ASSERT_TRUE(scene.Click(RewardsScene::kCollect));
    }
    scene.table().Run(3.0);
    EXPECT_FALSE(scene.Active(RewardsScene::kOffline));
    EXPECT_EQ(scene.coins(), 10 + c.paid);
    // A doubled reward is recorded once with its full amount, not as two payments of 13.
    ASSERT_EQ(scene.analytics().resources.size(), 1u);
    EXPECT_EQ(scene.analytics().resources[0].amount, static_cast<float>(c.paid));
}

// A completed ad is tried with both ways of closing, so that the back key is seen to keep the
// doubled amount.
INSTANTIATE_TEST_SUITE_P(Endings, OfflineDoubleTest,
                         ::testing::Values(DoubleCase{ScriptedAds::Ending::Completed, false, 26},
                                           DoubleCase{ScriptedAds::Ending::Completed, true, 26},
                                           DoubleCase{ScriptedAds::Ending::Failed, false, 13},
                                           DoubleCase{ScriptedAds::Ending::Cancelled, true, 13}));

// Ads may go live after the popup opened: the double shows once a video is ready, hides while
// its ad plays, and does not come back after the ad, however it ended.
TEST(TimedRewardsSceneTest, TheDoubleShowsOnceAVideoIsReadyAndNotAgainAfterItsAd) {
    const std::pair<ScriptedAds::Ending, int> cases[] = {
        {ScriptedAds::Ending::Completed, 26}, {ScriptedAds::Ending::Failed, 13}, {ScriptedAds::Ending::Cancelled, 13}};
    for (const auto& [ending, paid] : cases) {
        SCOPED_TRACE(paid);
        RewardsScene scene(NoVideoYet(At(kHour, 0)));
        ASSERT_TRUE(scene.Active(RewardsScene::kOffline));
        EXPECT_FALSE(scene.Active(RewardsScene::kDouble));
        // Only the ads service changes here. The open popup has to notice by itself during the
        // second that Settle runs.
        scene.ads().ready = true;
        scene.Settle();
        ASSERT_TRUE(scene.Active(RewardsScene::kDouble));
        ASSERT_TRUE(scene.Click(RewardsScene::kDouble));
        scene.Settle();
        EXPECT_FALSE(scene.Active(RewardsScene::kDouble)) << "its ad plays";
        // The video plays until this call, which is what lets the check above see the button
        // hidden in the meantime.
        scene.ads().End(ending);
        scene.Settle();
        // A video is still ready at this point, so the button is gone because its one ad was used,
        // not for want of a video.
        EXPECT_FALSE(scene.Active(RewardsScene::kDouble));
        ASSERT_TRUE(scene.Click(RewardsScene::kCollect));
        scene.table().Run(3.0);
        EXPECT_EQ(scene.coins(), 10 + paid);
    }
}

// The first pause of a run asks once for the recharge notification, with the default speed
// while none is set (40 coins missing at 270 s each).
TEST(TimedRewardsSceneTest, TheFirstPauseAsksForTheRechargeNotificationOnceInWholeMinutes) {
    RewardsScene scene(At(0, 0, 10, 50));
    // A speed of 0 means none is set, so the 270 s below come from the default.
    ASSERT_EQ(scene.variable("OfflineCoinRegenerationSpeed").RuntimeValue(), 0);
    // Away for 0 seconds: a pause and a return with no time to pay for. The second one must not
    // add a request.
    scene.AwayFor(0);
    scene.AwayFor(0);
    const auto* notifications = scene.table().Find<NotificationsStandIn>();
    ASSERT_NE(notifications, nullptr);
    // 40 * 270 = 10800 s, asked for as 180 minutes.
    EXPECT_EQ(notifications->Requests(), (std::vector<NotificationsStandIn::Request>{{0, 40 * 270 / 60}}));
    EXPECT_EQ(scene.Dump()["rewards"]["notifications"],
              nlohmann::ordered_json::parse(R"([{"index":0,"minutes":180}])"));
}

// The quit question says when the supply will be full: 40 coins missing at 270 s each, within
// the reward's cap; at the cap it says so instead. The hint gives both speeds.
TEST(TimedRewardsSceneTest, TheQuitDialogueAndTheHintReadTheOfflineSpeedAndTheCaps) {
    RewardsScene scene(At(0, 0, 10, 50));
    scene.Back();
    scene.Settle();
    auto dialogue = scene.Dump()["ui"]["dialogue"];
    ASSERT_FALSE(dialogue.is_null());
    EXPECT_EQ(dialogue["message_key"], "dialog_popup_quit_game_message_2");
    // 10800 s are three hours, so a clock at 9:00 gives 12:00 as the time the supply is full.
    const DateTime full{scene.clock().now.value + std::chrono::seconds(40 * 270)};
    EXPECT_EQ(dialogue["replacements"], nlohmann::ordered_json::array({UiManager::ClockText(full), "50"}));
    // The question has to be closed first, so that the next back key asks it anew with the coins
    // changed below.
    ASSERT_TRUE(scene.Click("Popups/Dialogue/Panel/Buttons/No"));
    scene.variable("PlayerCoins").SetRuntimeValue(50);
    scene.Back();
    scene.Settle();
    EXPECT_EQ(scene.Dump()["ui"]["dialogue"]["message_key"], "dialog_popup_quit_game_message_1");
    ASSERT_TRUE(scene.Click("Popups/Dialogue/Panel/Buttons/No"));
    // The hint is opened directly, not by a click. 270 s are 4.5 minutes, shown as 4.
    scene.rewards()._offlineRewardPopUp->ShowOfflinePopupHint();
    scene.Settle();
    dialogue = scene.Dump()["ui"]["dialogue"];
    EXPECT_EQ(dialogue["message_key"], "dialog_popup_offline_reward_message");
    EXPECT_EQ(dialogue["replacements"], nlohmann::ordered_json::array({"4", "30"})) << "270 s as whole minutes; 30 s";
}

TEST(TimedRewardsSceneTest, ThreeReRollsEachBringAnotherPowerUpAndThenTheButtonGoes) {
    // Each ad completes as soon as it is shown, so one click is one whole re-roll.
    RewardsScene scene(At(0, kDay, 10, 50, ScriptedAds::Ending::Completed));
    DailyRewardManager& daily = scene.daily();
    ASSERT_TRUE(daily.PanelShown());
    for (int left = 2; left >= 0; --left) {
        const int before = daily.PowerupIndex();
        ASSERT_TRUE(scene.Click(RewardsScene::kReRoll)) << left;
        // A re-roll may not land on the power-up it replaces, or the player would have watched an
        // ad for nothing new.
        EXPECT_NE(daily.PowerupIndex(), before);
        EXPECT_EQ(daily.ReRollsLeft(), left);
        EXPECT_EQ(scene.Active(RewardsScene::kReRoll), left > 0);
    }
    const DailyReward shown = daily.CurrentReward();
    // Called directly, as the button is gone by now. The count must stay at 0 and not go below it,
    // and the shown reward must stay.
    daily.OnCompeleteAd();
    EXPECT_EQ(daily.ReRollsLeft(), 0) << "a late completion rolls nothing";
    EXPECT_EQ(daily.CurrentReward(), shown);
    // Re-rolling claims nothing: the date is still the one from a day ago.
    EXPECT_EQ(Stored(DailyRewardManager::kClaimedDateKey), scene.Before(kDay));
}

// One network's video is used by each re-roll and the next is ready a moment later: the button
// comes back each time until the three re-rolls are used, and the collect button's text goes
// with it. A failed ad uses no re-roll and gives the button back.
TEST(TimedRewardsSceneTest, AVideoThatComesBackAfterEachReRollGivesAllThreeReRolls) {
    constexpr const char* kCollectLabel = "Popups/DailyReward/Panel/Collect/Label";
    RewardsScene scene(NoVideoYet(At(0, kDay)));
    DailyRewardManager& daily = scene.daily();
    ASSERT_TRUE(daily.PanelShown());
    EXPECT_FALSE(scene.Active(RewardsScene::kReRoll));
    // The label follows the re-roll button: "Collect" while it is hidden, "Claim" while it is
    // shown.
    EXPECT_EQ(scene.Text(kCollectLabel), "Collect");
    scene.ads().ready = true;
    // Click settles first, which gives the panel time to show the button for the video that has
    // just become ready.
    ASSERT_TRUE(scene.Click(RewardsScene::kReRoll));
    scene.ads().End(ScriptedAds::Ending::Failed);
    scene.Settle();
    EXPECT_TRUE(scene.Active(RewardsScene::kReRoll));
    // The failed ad left the count untouched, so the loop below still gets all three re-rolls.
    EXPECT_EQ(daily.ReRollsLeft(), DailyRewardManager::kReRolls);
    for (int left = 2; left >= 0; --left) {
        SCOPED_TRACE(left);
        scene.ads().ready = true;
        scene.Settle();
        ASSERT_TRUE(scene.Active(RewardsScene::kReRoll));
        EXPECT_EQ(scene.Text(kCollectLabel), "Claim");
        ASSERT_TRUE(scene.Click(RewardsScene::kReRoll));
        scene.Settle();
        EXPECT_FALSE(scene.Active(RewardsScene::kReRoll)) << "its ad plays";
        // Taken away before the ad ends, so that the panel finds no video when the re-roll
        // completes. In the other order the button could come straight back.
        scene.ads().ready = false;
        scene.ads().End(ScriptedAds::Ending::Completed);
        // The count falls as the ad completes, with no frame needed; the button and the label are
        // checked after settling.
        EXPECT_EQ(daily.ReRollsLeft(), left);
        scene.Settle();
        EXPECT_FALSE(scene.Active(RewardsScene::kReRoll)) << "no video yet";
        EXPECT_EQ(scene.Text(kCollectLabel), "Collect");
    }
    // With a video ready again, only the used-up count can keep the button hidden.
    scene.ads().ready = true;
    scene.Settle();
    EXPECT_FALSE(scene.Active(RewardsScene::kReRoll)) << "no re-roll left";
    EXPECT_EQ(scene.Text(kCollectLabel), "Collect");
}

// The one reward in the pool, and whether the panel is closed by the back key or by its collect
// button. Both must pay.
struct DailyCase {
    DailyReward reward;
    bool backKey;
};

class DailyPaymentTest : public ::testing::TestWithParam<DailyCase> {};

// Gems and coins pay their value through the particles, a shake fills at once, a prize drops
// onto the table, and the day's power-up starts half a second after the panel closed.
TEST_P(DailyPaymentTest, EachKindPaysWhatThePanelShows) {
    const DailyCase c = GetParam();
    RewardsScene scene(At(0, kDay + 5));
    DailyRewardManager& daily = scene.daily();
    // A pool of one makes the roll certain. The panel opened at the start with a reward from the
    // game's own data, so the set is generated again and the panel given the new reward before
    // anything is read from it.
    daily._dailyRewards = {c.reward};
    daily.GenerateRewards();
    scene.table().Find<DailyRewardPanel>()->initialize(daily.Roll(false), daily, daily.PowerupIndex());
    const int gems = scene.variable("PlayerGems").RuntimeValue();
    const auto type = c.reward.Type;
    // Both kinds count as a power-up start in the dump, but at different times: the shake as the
    // panel closes, the random one later.
    const bool powerUp = type == DailyRewardType::fillShake || type == DailyRewardType::RandomPowerup;
    if (type == DailyRewardType::RandomPowerup) {
        const auto index = static_cast<std::size_t>(daily.PowerupIndex());
        const auto& record = scene.table().Find<PowerUpManager>()->Powerups()[index];
        EXPECT_EQ(scene.Text("Popups/DailyReward/Panel/Description"), record.Title) << "the power-up it names";
    }
    // Counted before the claim, as the table may already hold prizes; only the difference is
    // checked.
    const std::size_t prizes = scene.Dump()["table"]["collectables"].size();
    const bool currency = type == DailyRewardType::gems || type == DailyRewardType::coins;
    if (currency) {
        const char* view = type == DailyRewardType::gems ? "Gems" : "Coins";
        EXPECT_EQ(scene.Text(std::string("Popups/DailyReward/Panel/Items/") + view + "/Value"),
                  std::to_string(c.reward.Value));
    }
    if (c.backKey) {
        scene.Back();
    } else {
        ASSERT_TRUE(scene.Click(RewardsScene::kDailyCollect));
    }
    EXPECT_FALSE(scene.Active(RewardsScene::kDaily));
    // Closing the panel claims the day at once, before the reward has arrived, and the back key
    // claims it too.
    EXPECT_EQ(Stored(DailyRewardManager::kClaimedDateKey), scene.Before(0));
    // Checked before more frames run: the shake has started by now, while the random power-up is
    // still in its half second of waiting.
    EXPECT_EQ(scene.Dump()["powerups"]["starts"]["reward"], type == DailyRewardType::fillShake ? 1 : 0);
    scene.table().Run(3.0);
    EXPECT_EQ(scene.variable("PlayerGems").RuntimeValue(), gems + (type == DailyRewardType::gems ? c.reward.Value : 0));
    // The 120 coins make 130 with a generator cap of 50: the cap that limits offline coins does
    // not cut the daily reward.
    EXPECT_EQ(scene.coins(), 10 + (type == DailyRewardType::coins ? c.reward.Value : 0));
    EXPECT_EQ(scene.Dump()["table"]["collectables"].size(), prizes + (type == DailyRewardType::collectable ? 1 : 0));
    // After 3 s the random power-up has started too, and the shake has not started a second time.
    EXPECT_EQ(scene.Dump()["powerups"]["starts"]["reward"], powerUp ? 1 : 0);
    // Only gems and coins are recorded as resources; a shake, a prize or a power-up leaves no
    // record here.
    ASSERT_EQ(scene.analytics().resources.size(), currency ? 1u : 0u);
    if (currency) {
        EXPECT_EQ(scene.analytics().resources[0].itemId, "DailyReward");
    }
}

// One case for each kind, with the two ways of closing spread among them. The values 7 and 120 are
// the amounts that must show in the panel and reach the player.
INSTANTIATE_TEST_SUITE_P(Kinds, DailyPaymentTest,
                         ::testing::Values(DailyCase{{7, DailyRewardType::gems}, false},
                                           DailyCase{{120, DailyRewardType::coins}, true},
                                           DailyCase{{1, DailyRewardType::fillShake}, false},
                                           DailyCase{{1, DailyRewardType::collectable}, false},
                                           DailyCase{{1, DailyRewardType::RandomPowerup}, true}));

}  // namespace
}  // namespace game::test
