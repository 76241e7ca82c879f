/*
 * Plays through the interface's behaviour over time: the popup queue, the back key, the counters,
 * the rating question, fades and the state dump. Tests act through the scene's clicks and back key
 * or through the manager's calls, then read labels, sliders, the pause flag, stored settings and
 * the log. Much of it hinges on the queue, where one entry is open at a time and the next opens
 * when that one is removed. Whether a test runs the scene between acting and reading matters,
 * since some effects are immediate and others take frames.
 */
#include "InterfaceScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"
#include "engine/platform/Settings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RtlText.h"
#include "engine/ui/Slider.h"
#include "game/foundation/IntGameEvent.h"
#include "game/foundation/UiComponentObservable.h"
#include "game/progression/PlayerPropertiesManager.h"
#include "game/progression/RewardManager.h"
#include "game/services/IRewardManager.h"
#include "game/ui/GeneralPopupsManager.h"
#include "game/ui/PopUp.h"
#include "game/ui/UiManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace game::test {
namespace {

// The popup queue as the reward popups use it: each entry records its turn.
class PopupQueueTest : public ::testing::Test {
protected:
    // The name is captured by value because the action may run long after this call has returned,
    // when its turn comes. The fixture is captured by pointer, so an entry must not run after the
    // test ends.
    engine::Action<> Shows(const std::string& name) {
        return engine::Action<>::Of([this, name] { shown.push_back(name); });
    }

    InterfaceScene scene;
    std::vector<std::string> shown;
};

// The first entry finds the queue empty and opens at once. Each removal then drops the open entry
// and opens the next: the first shows "daily", the second "levelUp", and the third leaves nothing
// to open, which brings the count to 0.
TEST_F(PopupQueueTest, ShowsOnePopupAtATimeInTheOrderTheyCame) {
    UiManager::RegisterInPopupWaitList(Shows("offline"), false);
    UiManager::RegisterInPopupWaitList(Shows("daily"), false);
    UiManager::RegisterInPopupWaitList(Shows("levelUp"), false);
    EXPECT_EQ(shown, (std::vector<std::string>{"offline"}));
    UiManager::RemoveFromPopupWaitList();
    EXPECT_EQ(shown, (std::vector<std::string>{"offline", "daily"}));
    UiManager::RemoveFromPopupWaitList();
    UiManager::RemoveFromPopupWaitList();
    EXPECT_EQ(shown, (std::vector<std::string>{"offline", "daily", "levelUp"}));
    EXPECT_EQ(scene.ui().CurrentCountOfActivePopups(), 0);
}

// Entries registered while popups are disabled are kept, not dropped. Enabling opens only the
// head, and the second argument of the registration is what marks an entry as a particle burst, so
// the flag turns false when "second" takes over.
TEST_F(PopupQueueTest, WhileDisabledNothingOpensAndEnablingOpensTheHead) {
    UiManager::EnablePopups(false);
    UiManager::RegisterInPopupWaitList(Shows("first"), true);
    UiManager::RegisterInPopupWaitList(Shows("second"), false);
    EXPECT_TRUE(shown.empty());
    UiManager::EnablePopups(true);
    EXPECT_EQ(shown, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(UiManager::ActivePopupIsParticle()) << "the open entry is a particle burst";
    UiManager::RemoveFromPopupWaitList();
    EXPECT_FALSE(UiManager::ActivePopupIsParticle());
}

TEST_F(PopupQueueTest, APopupDestroyedWhileItWaitedDoesNotHoldTheQueue) {
    struct Popup : engine::ComponentOf<Popup> {
        void Show() { ++shows; }
        int shows = 0;
    };
    engine::GameObject& owner = engine::GameObject::Create("CollectablePopup");
    UiManager::RegisterInPopupWaitList(Shows("first"), false);
    // Bound to a component's method, unlike the lambdas around it, so that the action has a target
    // that can be destroyed while it waits.
    UiManager::RegisterInPopupWaitList(engine::Action<>(&owner.AddComponent<Popup>(), &Popup::Show), false);
    UiManager::RegisterInPopupWaitList(Shows("third"), false);
    engine::DestroyImmediate(owner);
    // Removing "first" has to pass over the dead entry and open "third" in the same call. Were the
    // dead entry given a turn, no popup would be there to end it and the queue would stall.
    UiManager::RemoveFromPopupWaitList();
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(scene.ui().CurrentCountOfActivePopups(), 1);
}

TEST(LevelUpTest, TheLevelUpTakesItsTurnAndItsPopupGivesThePlainReward) {
    InterfaceScene scene;
    std::vector<int> factors;
    scene.table().assets().Get<IntGameEvent>("LevelUpRewardEvent")->RegisterFunction(
        engine::Action<int>::Of([&factors](int factor) { factors.push_back(factor); }));
    int raised = 0;
    UiManager::LevelUpEvent().Add(engine::Action<>::Of([&raised] { ++raised; }));
    Calls other;
    // An unrelated entry takes the open place first, so that the level-up has to wait and its
    // event can be seen not to fire early.
    UiManager::RegisterInPopupWaitList(other.action, false);
    scene.ui().LevelUp(2, {});
    EXPECT_EQ(raised, 0) << "it waits for the open popup";
    UiManager::RemoveFromPopupWaitList();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(factors.empty()) << "the reward waits for the popup to close";
    ASSERT_TRUE(scene.Click(InterfaceScene::kLevelUpContinue));
    // The factor 1 is the plain, unmultiplied reward. It arrives only with the click on the
    // continue button, not when the popup opens.
    EXPECT_EQ(factors, (std::vector<int>{1}));
    EXPECT_EQ(scene.ui().CurrentCountOfActivePopups(), 0) << "the closed popup leaves the queue";
}

// The back key: the top panel closes, and only it; with none open, the quit dialogue.
TEST(BackKeyTest, ClosesTheTopPanelOnlyThenAsksToQuit) {
    InterfaceScene scene;
    Calls claim;
    // The reward popup goes up first and the notice over it, so the two back presses must close
    // them in the reverse order.
    engine::Services::Get<IGeneralPopups>()->OpenRewardPopup("reward_popup_title", "reward_popup_message", 10, 0,
                                                               claim.action);
    DialoguePopup notice;
    notice.message_key = "Leaderboard_loadError";
    scene.Open(notice);
    EXPECT_FALSE(scene.ui().IsPlayerOnMainPage());

    scene.Back();
    EXPECT_FALSE(scene.Active(InterfaceScene::kDialogue));
    EXPECT_TRUE(scene.popups().IsRewardPopupShown()) << "only the top panel closes";
    scene.Back();
    EXPECT_FALSE(scene.popups().IsRewardPopupShown());
    EXPECT_EQ(claim.count, 1) << "backing out of a reward claims it";
    EXPECT_TRUE(scene.ui().IsPlayerOnMainPage());

    scene.Back();
    ASSERT_TRUE(scene.popups().VisibleDialogue());
    // The reference is read only while the dialogue is still up, before the click on No closes it.
    const DialoguePopup& quit = *scene.popups().VisibleDialogue();
    EXPECT_EQ(quit.title_key, "dialog_popup_quit_game_title");
    EXPECT_EQ(quit.message_key, "dialog_popup_quit_game_message_1") << "with no generator to ask, coins are full";
    EXPECT_EQ(quit.headerIcon, IconType::Alert);
    EXPECT_TRUE(scene.pause().RuntimeValue());
    EXPECT_FALSE(scene.Active(InterfaceScene::kClose));
    ASSERT_TRUE(scene.Click(InterfaceScene::kNo));
    EXPECT_FALSE(scene.pause().RuntimeValue());
    EXPECT_FALSE(scene.table().runtime().QuitRequested());

    // Answering No leaves the game running, so a further back press asks afresh, and this time Yes
    // requests the quit.
    scene.Back();
    ASSERT_TRUE(scene.Click(InterfaceScene::kYes));
    EXPECT_TRUE(scene.table().runtime().QuitRequested());
}

class Generator final : public engine::ComponentOf<Generator>, public IRewardManager {
public:
    void Awake() override { engine::Services::Register<IRewardManager>(*this); }
    void PropertiesReward(PropertiesRewardType, int) override {}
    void CollectableReward() override {}
    // A cap not yet reached makes the quit dialogue choose the message with a time in it; a cap
    // reached would leave no time to tell.
    bool IsCoinRegeneratorReachedTheCap() override { return false; }
    DateTime CalculateMaximumOfflineRewardTime() override {
        return DateTime{std::chrono::sys_days{std::chrono::year{2025} / 3 / 1} + std::chrono::hours{15} +
                        std::chrono::minutes{7}};
    }
    int coinRegenerationCapacity() override { return 50; }
};

TEST(BackKeyTest, TheQuitDialogueSaysWhenTheCoinsWillBeFull) {
    // The generator's time is built from UTC days, and the dialogue shows a clock time. Pinning
    // the zone to UTC makes 15:07 read as "3:07" on every machine; in another zone the hour would
    // shift.
    setenv("TZ", "UTC", 1);
    tzset();
    InterfaceScene scene;
    engine::GameObject::Create("RewardManager").AddComponent<Generator>();
    scene.Back();
    ASSERT_TRUE(scene.popups().VisibleDialogue());
    EXPECT_EQ(scene.popups().VisibleDialogue()->message_key, "dialog_popup_quit_game_message_2");
    EXPECT_EQ(scene.popups().VisibleDialogue()->localizationReplaceStrings,
              (std::vector<std::string>{"3:07", "50"}))
        << "the time on the twelve-hour clock, then the capacity";
}

// The loading overlay stands for an ad: the ad takes the back key, not the panel under it
// nor the quit question behind it.
TEST(BackKeyTest, TheBackKeyWaitsWhileTheAdOverlayIsUp) {
    InterfaceScene scene;
    Calls claim;
    engine::Services::Get<IGeneralPopups>()->OpenRewardPopup("reward_popup_title", "reward_popup_message", 10, 0,
                                                               claim.action);
    // The overlay is tried in both situations where the back key would otherwise act: first over
    // an open reward popup, then, once that has been claimed, over the bare main page. Taking the
    // overlay down in between shows that the key works again and was not lost for good.
    scene.popups().OpenLoading(true);
    scene.Back();
    EXPECT_TRUE(scene.popups().IsRewardPopupShown());
    EXPECT_EQ(claim.count, 0);
    scene.popups().OpenLoading(false);
    scene.Back();
    EXPECT_EQ(claim.count, 1);
    scene.popups().OpenLoading(true);
    scene.Back();
    EXPECT_FALSE(scene.popups().VisibleDialogue()) << "no quit question behind the ad";
}

// Adding the component to an active object under the main interface is all it takes to count as an
// open panel. The caller gets the component back so that it can hide the panel or check it later.
UiComponentObservable& OpenPanel(const std::string& name) {
    engine::GameObject& panel = engine::GameObject::Create(name, engine::GameObject::Find("MainInterface"));
    return panel.AddComponent<UiComponentObservable>();
}

TEST(BackKeyTest, APanelClosedUnderTheTopDoesNotLeaveTheBackKeyOnIt) {
    InterfaceScene scene;
    UiComponentObservable& shop = OpenPanel("Shop");
    UiComponentObservable& settings = OpenPanel("Settings");
    // The shop was opened first and lies under the settings. Hiding it directly, without the back
    // key, must also take it off the list of open panels; a leftover entry would swallow the
    // second back press and keep the quit dialogue from appearing.
    shop.gameObject().SetActive(false);
    scene.Back();
    EXPECT_FALSE(settings.gameObject().activeSelf()) << "the open panel closes";
    EXPECT_TRUE(scene.ui().IsPlayerOnMainPage());
    scene.Back();
    EXPECT_TRUE(scene.popups().VisibleDialogue()) << "then the quit dialogue";
}

TEST(BackKeyTest, ReturnToMainPageClosesEveryPanel) {
    InterfaceScene scene;
    OpenPanel("Shop");
    OpenPanel("Settings");
    // A dialogue is opened over the two panels, so the return has to clear both kinds, not just
    // the topmost.
    scene.Open(DialoguePopup{});
    scene.ui().ReturnToMainPage();
    EXPECT_TRUE(scene.ui().IsPlayerOnMainPage());
    EXPECT_FALSE(scene.Active(InterfaceScene::kDialogue));
    EXPECT_FALSE(scene.Active("MainInterface/Shop"));
}

// Counters count past their thresholds and jump below them.
struct CounterCase {
    const char* name;
    const char* variable;
    const char* label;
    int from;
    int to;
    // True when the label should step towards the new value over some frames, false when it should
    // show it at once.
    bool counts;
};

class CounterTest : public ::testing::TestWithParam<CounterCase> {};

TEST_P(CounterTest, CountsPastTheThresholdAndJumpsBelowIt) {
    const CounterCase& c = GetParam();
    InterfaceScene scene;
    scene.ui().levelHandlerEnabled = true;
    // The experience cases go no higher than 111, so a capacity of 1000 keeps them well short of
    // filling the level.
    scene.variable("CurrentLevelXpCapacity").NewValue(1000);
    scene.variable(c.variable).NewValue(c.from);
    // Setting the starting value may itself begin a count, so it gets a second to finish before
    // the label is read.
    scene.table().Run(1.0);
    const std::string before = scene.Text(c.label);

    scene.variable(c.variable).NewValue(c.to);
    // Read without running a frame in between. A counting label still shows the old text here,
    // while a jumping one already shows the new.
    const std::string after = scene.Text(c.label);
    if (c.counts) {
        EXPECT_EQ(after, before) << "the count starts from the value shown";
    } else {
        EXPECT_NE(after, before) << "written at once";
    }
    scene.table().Run(1.0);
    // Searched for rather than compared whole, because the experience label also carries the
    // capacity, as in "111/1000".
    EXPECT_NE(scene.Text(c.label).find(std::to_string(c.to)), std::string::npos) << scene.Text(c.label);
}

// The pairs sit on either side of each threshold: coins jump by 2 and count by 3, score and
// experience jump by 10 and count by 11. Coins and gems also count downwards, as 100 to 97 does,
// whereas the score drops at once even by 50.
INSTANTIATE_TEST_SUITE_P(
    Hud, CounterTest,
    ::testing::Values(CounterCase{"CoinsUpTwo", "PlayerCoins", "MainInterface/TopBar/Counters/Coins/ValueBox/Value", 100, 102, false},
                      CounterCase{"CoinsUpThree", "PlayerCoins", "MainInterface/TopBar/Counters/Coins/ValueBox/Value", 100, 103, true},
                      CounterCase{"CoinsDownThree", "PlayerCoins", "MainInterface/TopBar/Counters/Coins/ValueBox/Value", 100, 97, true},
                      CounterCase{"GemsUpTwo", "PlayerGems", "MainInterface/TopBar/Counters/Gems/ValueBox/Value", 10, 12, false},
                      CounterCase{"GemsDownFive", "PlayerGems", "MainInterface/TopBar/Counters/Gems/ValueBox/Value", 10, 5, true},
                      CounterCase{"ScoreUpTen", "PlayerScore", "MainInterface/TopBar/Score", 100, 110, false},
                      CounterCase{"ScoreUpEleven", "PlayerScore", "MainInterface/TopBar/Score", 100, 111, true},
                      CounterCase{"ScoreDownFifty", "PlayerScore", "MainInterface/TopBar/Score", 100, 50, false},
                      CounterCase{"XpUpTen", "PlayerXp", "MainInterface/TopBar/Experience/Value", 100, 110, false},
                      CounterCase{"XpUpEleven", "PlayerXp", "MainInterface/TopBar/Experience/Value", 100, 111, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CounterTest, AJumpDuringACountStillEndsOnTheLatestValue) {
    InterfaceScene scene;
    IntVariable& coins = scene.variable("PlayerCoins");
    coins.NewValue(100);
    scene.table().Run(1.0);
    coins.NewValue(200);
    scene.Frame();
    // The step from 100 to 200 starts a count, and one frame later the step to 201 is small enough
    // to be written at once. The count still under way must not go on to overwrite it with 200.
    coins.NewValue(201);
    scene.table().Run(1.0);
    EXPECT_EQ(scene.Text("MainInterface/TopBar/Counters/Coins/ValueBox/Value"), "201");
}

TEST(CounterTest, TheExperienceBarIsEmptyWhenTheCapacityIsNone) {
    InterfaceScene scene;
    // Else the level check raises the capacity to the level curve at once.
    scene.table().Find<PlayerPropertiesManager>()->gameObject().SetActive(false);
    // With no capacity the fill would be 5 divided by 0, so the bar is expected to stay empty
    // instead.
    scene.variable("CurrentLevelXpCapacity").NewValue(0);
    scene.variable("PlayerXp").NewValue(5);
    EXPECT_FLOAT_EQ(scene.ui()._levelProcessUiSlider->value(), 0.0f);
    // Changing the capacity alone must refresh the bar: 5 of 20 is 0.25, with no new experience
    // value set.
    scene.variable("CurrentLevelXpCapacity").NewValue(20);
    EXPECT_FLOAT_EQ(scene.ui()._levelProcessUiSlider->value(), 0.25f);
    EXPECT_EQ(scene.Text("MainInterface/TopBar/Experience/Value"), "5/20");
}

TEST(CounterTest, TheExperienceShowsRealNumbersOnceTheLevelIsChecked) {
    InterfaceScene scene;
    ASSERT_TRUE(scene.ui().levelHandlerEnabled) << "the player's properties checked the level at start";
    // Read from the scene rather than written as a number, so the test holds if the level curve
    // changes.
    const int capacity = scene.variable("CurrentLevelXpCapacity").RuntimeValue();
    ASSERT_GT(capacity, 0);
    scene.variable("PlayerXp").NewValue(7);
    EXPECT_EQ(scene.Text("MainInterface/TopBar/Experience/Value"), "7/" + std::to_string(capacity));
}

TEST(GeneratorBarTest, ShowsTheWholeSecondsLeftOrFull) {
    InterfaceScene scene(true);
    IntVariable coolDown("CoinRegenerationCoolDown", 30);
    scene.ui()._coinRegenerationCoolDown = engine::Ref<IntVariable>(coolDown);
    // With 0.55 of a 30 second cooldown gone, 30 x 0.45 = 13.5 seconds are left. The label drops
    // the fraction and says 13, where rounding would say 14.
    scene.ui().RegeneratorBar(0.55f, true);
    EXPECT_EQ(scene.Text("MainInterface/BottomBar/CoinGenerator/Label"), "Next coin in 13s");
    EXPECT_FLOAT_EQ(scene.ui()._coinGeneratorSlider->value(), 0.55f);
    // When the second argument is false the generator is full, and the progress passed in is
    // ignored: the bar shows 0, not 0.3.
    scene.ui().RegeneratorBar(0.3f, false);
    EXPECT_EQ(scene.Text("MainInterface/BottomBar/CoinGenerator/Label"), "Full");
    EXPECT_FLOAT_EQ(scene.ui()._coinGeneratorSlider->value(), 0.0f);
}

TEST(LeaderboardTest, WithoutGameServicesTheButtonSaysItCouldNotLoad) {
    InterfaceScene scene;
    ASSERT_TRUE(scene.Click("MainInterface/BottomBar/Leaderboard"));
    ASSERT_TRUE(scene.popups().VisibleDialogue());
    EXPECT_EQ(scene.popups().VisibleDialogue()->message_key, "Leaderboard_loadError");
    EXPECT_TRUE(scene.pause().RuntimeValue());
}

// The rate-the-game flow after level-ups.
class RateUsTest : public ::testing::Test {
protected:
    // The level's reward particles would take their turns in the queue between the popups.
    void SetUp() override { scene.table().Find<RewardManager>()->_levelUpRewards.clear(); }
    // Goes through a whole level-up: sets the level, queues the popup, closes it and settles so
    // that a rating question next in the queue can open. A failed click ends only this helper, not
    // the test that called it.
    void LevelUpTo(int level) {
        scene.variable("PlayerLevel").NewValue(level);
        scene.ui().LevelUp(level, {});
        ASSERT_TRUE(scene.Click(InterfaceScene::kLevelUpContinue));
        scene.Settle();
    }
    // Tells the rating question from other dialogues by its message key, so a different dialogue
    // on top counts as not asked.
    bool Asked() const {
        const auto& dialogue = scene.popups().VisibleDialogue();
        return dialogue && dialogue->message_key == "dialog_popup_like_game_message";
    }

    InterfaceScene scene;
};

TEST_F(RateUsTest, TheFirstLevelUpOnlyStoresTheLevelToAskAt) {
    LevelUpTo(2);
    EXPECT_FALSE(Asked());
    EXPECT_EQ(engine::Settings::GetInt(UiManager::kRateUsShowLevelKey), scene.ui()._showRateUsLevel);
    // One level short of the stored one, the question must still hold back.
    LevelUpTo(scene.ui()._showRateUsLevel - 1);
    EXPECT_FALSE(Asked());
}

TEST_F(RateUsTest, ARefusalSnoozesAndRatingEndsTheQuestion) {
    LevelUpTo(2);
    LevelUpTo(5);
    ASSERT_TRUE(Asked());
    EXPECT_EQ(scene.ui().CurrentCountOfActivePopups(), 1) << "the question takes its turn in the queue";
    ASSERT_TRUE(scene.Click(InterfaceScene::kNo));
    // Refusing moves the next question on from the level just reached, 5, rather than from the
    // level stored before.
    EXPECT_EQ(engine::Settings::GetInt(UiManager::kRateUsShowLevelKey), 5 + scene.ui()._rateUsSnoozLevel);
    EXPECT_EQ(scene.ui().CurrentCountOfActivePopups(), 0);
    EXPECT_TRUE(scene.table().runtime().LogContains("Design event: General:DontLikeTheGame"));

    LevelUpTo(10);
    ASSERT_TRUE(Asked());
    ASSERT_TRUE(scene.Click(InterfaceScene::kYes));
    EXPECT_TRUE(scene.Active("MainInterface/RateUs/Popup"));
    EXPECT_TRUE(scene.pause().RuntimeValue()) << "the rating popup holds the pause";
    ASSERT_TRUE(scene.Click("MainInterface/RateUs/Popup/Rate"));
    EXPECT_FALSE(scene.Active("MainInterface/RateUs"));
    EXPECT_EQ(engine::Settings::GetInt(UiManager::kRateUsCompletedKey), 1);
    EXPECT_TRUE(scene.table().runtime().LogContains("Rate the game: open market://details?id=com.coinpusher.game"));
    EXPECT_FALSE(scene.pause().RuntimeValue());

    // The completed flag outranks the level: 20 is well past the earlier thresholds, yet nothing
    // is asked.
    LevelUpTo(20);
    EXPECT_FALSE(Asked()) << "never again once rated";
}

TEST_F(RateUsTest, BackingOutOfTheQuestionOrThePanelFreesTheQueue) {
    LevelUpTo(2);
    LevelUpTo(6);
    ASSERT_TRUE(Asked());
    // Backing out of the question frees its place in the queue but stores no snooze, which is why
    // the very next level, 7, asks again.
    scene.Back();
    EXPECT_EQ(scene.ui().CurrentCountOfActivePopups(), 0);
    LevelUpTo(7);
    ASSERT_TRUE(Asked()) << "asked again, since it was neither refused nor answered";
    ASSERT_TRUE(scene.Click(InterfaceScene::kYes));
    scene.Settle();
    scene.Back();
    EXPECT_FALSE(scene.Active("MainInterface/RateUs"));
    EXPECT_EQ(engine::Settings::GetInt(UiManager::kRateUsShowLevelKey), 7 + scene.ui()._rateUsSnoozLevel)
        << "the back key on the panel is its later button";
}

TEST(CanvasFadeTest, FadesOverItsDurationAndEndsExactly) {
    InterfaceScene scene;
    auto& group = engine::GameObject::Create("Fader").AddComponent<engine::CanvasGroup>();
    UiManager::ShowCanvasFadeIn(true, group, 0.5f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    // Half of the 0.5 seconds has passed, so the alpha should be near the middle; the wide bounds
    // leave room for frame steps. The next run goes 0.25 seconds past the end, where the alpha
    // must rest on exactly 1.
    scene.table().Run(0.25);
    EXPECT_GT(group.alpha(), 0.3f);
    EXPECT_LT(group.alpha(), 0.7f);
    scene.table().Run(0.5);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    UiManager::ShowCanvasFadeIn(false, group, 0.5f);
    scene.table().Run(0.6);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
}

TEST_F(RateUsTest, AnotherDialogueOverTheQuestionFreesTheQueue) {
    LevelUpTo(2);
    LevelUpTo(5);
    ASSERT_TRUE(Asked());
    // The leaderboard cannot load here, so its error dialogue replaces the question without either
    // button being pressed. The question's place in the queue must be given up all the same, or
    // later popups would wait on it for ever.
    scene.ui().ShowLeaderboard();
    EXPECT_FALSE(Asked());
    EXPECT_EQ(scene.ui().CurrentCountOfActivePopups(), 0) << "the replaced question no longer holds the queue";
}

TEST(InterfaceDumpTest, ListsPanelsQueueDialogueAndHud) {
    // English is needed because the dump holds the translated title as well as its key.
    InterfaceScene scene(true);
    scene.Back();
    scene.Settle();
    const nlohmann::ordered_json ui = scene.Dump();
    EXPECT_EQ(ui["openPanels"], nlohmann::ordered_json::array({"Popups/Dialogue"}));
    EXPECT_EQ(ui["dialogue"]["title_key"], "dialog_popup_quit_game_title");
    EXPECT_EQ(ui["dialogue"]["title"], "Quit Game");
    EXPECT_EQ(ui["dialogue"]["buttons"],
              nlohmann::ordered_json::array({InterfaceScene::kYes, InterfaceScene::kNo}));
    EXPECT_EQ(ui["dialogue"]["holdsPause"], true);
    // The quit dialogue is open yet the queue counts 0, since the back key opens it directly and
    // not as a queue entry.
    EXPECT_EQ(ui["popupQueue"]["active"], 0);
    EXPECT_EQ(ui["hud"]["coins"], std::to_string(scene.variable("PlayerCoins").RuntimeValue()));
    EXPECT_EQ(ui["rewardPopup"], false);
}

}  // namespace
}  // namespace game::test
