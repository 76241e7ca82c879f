/*
 * Runs the jackpot inside the loaded game scene, from a coin passing the target to the minigame
 * visit and the payment of winnings. A pass raises a counter variable; the manager compares it
 * with a requirement variable and lights the button, and a play spends the requirement, pauses the
 * table and loads a scene. The fixture takes these shared variables from the scene's assets, so a
 * test can set a state directly and then watch the manager's state, the pause, the loaded scenes
 * and the static events.
 */
#include "TableScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RtlText.h"
#include "engine/ui/UiTestDriver.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/DumpSections.h"
#include "game/foundation/IntVariable.h"
#include "game/services/IChests.h"
#include "game/services/IRewardManager.h"
#include "game/table/Jackpot.h"
#include "game/table/JackpotManager.h"
#include "game/ui/GamePlayPauseHolds.h"
#include "game/ui/UiManager.h"
#include "services/analytics/ScriptedAnalytics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace game::test {
namespace {

// Build indices of scenes the tests register: one with something to play, one that builds
// nothing (as a builder that failed would).
constexpr int kPlayableScene = 7;
constexpr int kEmptyScene = 8;

// The first builder leaves an object in its scene and the second leaves none, which is the
// difference between a visit that opens and a load whose cost is given back.
void RegisterTestScenes(engine::Runtime& runtime) {
    runtime.scenes().Register(kPlayableScene, "TestMiniGame",
                              [](engine::Scene&) { engine::GameObject::Create("MiniGameBoard"); });
    runtime.scenes().Register(kEmptyScene, "EmptyMiniGame", [](engine::Scene&) {});
}

// The game scene, its jackpot switched on by the start-up, with the tests' scenes in the build.
class JackpotTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestScenes(scene.runtime());
        scene.Load();
        manager = scene.Find<JackpotManager>();
        ASSERT_NE(manager, nullptr);
        target = manager->_jackPot.Get();
        ASSERT_NE(target, nullptr);
        counter = scene.assets().Get<IntVariable>("JackpotFilledValue");
        required = scene.assets().Get<IntVariable>("JackpotRequierdAmountToUnlock");
        pause = scene.assets().Get<BoolVariable>("GamePlayPause");
        filled.Add(engine::Action<>::Of([this] { ++filledRaises; }));
        opened.Add(engine::Action<>::Of([this] { ++openedRaises; }));
        JackpotManager::JackpotFilled->Add(filled.Get());
        JackpotManager::MiniGameOpened->Add(opened.Get());
        // This second lets the start-up finish growing the button and the target in; the first
        // test expects both at full scale without running a frame of its own.
        scene.Run(1.0);
    }

    // The requirement goes in first, so the counter is then judged against the new one. Either
    // write can change the state, and reaching the requirement may raise JackpotFilled, so a test
    // that counts raises has to reset filledRaises after calling this.
    void Fill(int have, int need) {
        required->NewValue(need);
        counter->NewValue(have);
    }
    // One entry with weight 1 makes the draw certain, and 20 of 20 makes the jackpot just full.
    void PlayOn(int sceneIndex) {
        manager->_miniGames = {{"Test", 1, sceneIndex}};
        Fill(20, 20);
    }
    engine::GameObject& PlayControl() const { return *manager->_jackpotMiniGamePlayButton.Get(); }
    bool ButtonLit() const { return manager->_jackpotButton->interactable(); }
    nlohmann::ordered_json Dump() {
        nlohmann::ordered_json dump;
        scene.runtime().FindModule<DumpSections>()->WriteInto(dump);
        return dump["jackpot"];
    }

    // Holds an action for an event until the test ends.
    struct Listener {
        // Get returns the latest action, so it needs an Add before it.
        std::vector<engine::Action<>> actions;
        void Add(engine::Action<> action) { actions.push_back(std::move(action)); }
        const engine::Action<>& Get() const { return actions.back(); }
    };

    TableScene scene;
    JackpotManager* manager = nullptr;
    Jackpot* target = nullptr;
    IntVariable* counter = nullptr;
    IntVariable* required = nullptr;
    BoolVariable* pause = nullptr;
    Listener filled;
    Listener opened;
    int filledRaises = 0;
    int openedRaises = 0;
};

// The start-up switches the feature on: button and target grow in from nothing; off hides both.
TEST_F(JackpotTest, TheFeatureSwitchShowsAndHidesTheButtonAndTheTarget) {
    BoolVariable& enabled = *manager->_jackpotEnabled.Get();
    engine::GameObject& button = manager->_jackpotButton->gameObject();
    EXPECT_TRUE(enabled.RuntimeValue());
    EXPECT_TRUE(button.activeInHierarchy());
    EXPECT_TRUE(target->gameObject().activeInHierarchy());
    EXPECT_EQ(button.transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(target->transform().localScale(), target->DefaultScale());
    enabled.SetFalse();
    EXPECT_FALSE(button.activeSelf());
    EXPECT_FALSE(target->gameObject().activeSelf());
    enabled.SetTrue();
    // Read with no frame in between: growing starts from scale 0 at once and has the following 0.7
    // s to reach the default.
    EXPECT_EQ(target->transform().localScale(), glm::vec3(0.0f));
    scene.Run(0.7);
    EXPECT_EQ(target->transform().localScale(), target->DefaultScale());
}

TEST_F(JackpotTest, ACoinFallingThroughTheTargetCountsOnceAndFallsOn) {
    Fill(0, 20);
    manager->Active = false;
    const glm::vec3 above = target->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
    engine::GameObject& coin = scene.PlaceCoin(above);
    // The coin starts 1 above the target and must end more than 0.5 below it and still be active:
    // a pass counts the coin without taking it off the table.
    scene.Run(1.5);
    EXPECT_EQ(counter->RuntimeValue(), 1);
    EXPECT_TRUE(coin.activeSelf());
    EXPECT_LT(coin.transform().position().y, target->transform().position().y - 0.5f);
}

TEST_F(JackpotTest, TheLastPassLightsTheButtonAndRaisesOnceAndTheCounterStopsThere) {
    Fill(19, 20);
    // Fill may already have raised the event in getting here, so counting starts from the pass
    // itself, where 19 + 1 meets 20.
    filledRaises = 0;
    target->CoinCollect(ObjectType::SilverCoin);
    EXPECT_EQ(counter->RuntimeValue(), 20);
    EXPECT_EQ(filledRaises, 1);
    EXPECT_TRUE(ButtonLit());
    EXPECT_TRUE(PlayControl().activeSelf());
    EXPECT_TRUE(manager->_onPlayMode->activeSelf());
    EXPECT_FALSE(manager->_onGatherMode->activeSelf());
    EXPECT_FLOAT_EQ(manager->_fillBarImage->fillAmount(), 1.0f);
    EXPECT_EQ(manager->_fillBarText->text(), "پر شده");
    // Two passes on a full counter: it stays at 20 rather than going to 22, and the event is not
    // raised again.
    target->CoinCollect(ObjectType::GoldenCoin);
    target->CoinCollect(ObjectType::SilverCoin);
    EXPECT_EQ(counter->RuntimeValue(), 20);
    EXPECT_EQ(filledRaises, 1);
}

// Either variable drives the state; a requirement of 0 is met by an empty counter.
TEST_F(JackpotTest, TheButtonFollowsTheCounterAndTheRequirement) {
    struct Case {
        int have;
        int need;
        bool lit;
        float fill;
        const char* text;
    };
    // The fill is have divided by need, held at 1: 5 of 20 gives 0.25, and 5 of 4 gives 1 instead
    // of 1.25. 0 of 0 counts as full, where a plain division would give no number.
    const Case cases[] = {
        {0, 0, true, 1.0f, "پر شده"},
        {0, 20, false, 0.0f, "0/20"},
        {5, 20, false, 0.25f, "5/20"},
        {5, 5, true, 1.0f, "پر شده"},
        {5, 4, true, 1.0f, "پر شده"},
    };
    for (const Case& c : cases) {
        // The counter is written first, so the state passes through a mixture of two cases. From
        // 5/20 to 5/5 the counter keeps its value, and the lower requirement alone has to light
        // the button.
        counter->NewValue(c.have);
        required->NewValue(c.need);
        SCOPED_TRACE(std::to_string(c.have) + "/" + std::to_string(c.need));
        EXPECT_EQ(ButtonLit(), c.lit);
        EXPECT_EQ(PlayControl().activeSelf(), c.lit);
        EXPECT_FLOAT_EQ(manager->_fillBarImage->fillAmount(), c.fill);
        EXPECT_EQ(manager->_fillBarText->text(), c.text);
    }
}

TEST_F(JackpotTest, PlayingBelowTheRequirementDoesNothing) {
    PlayOn(kPlayableScene);
    // One below the requirement set by PlayOn. A refused play leaves the counter, the opened
    // event, the state and the loaded scenes as they were.
    counter->NewValue(19);
    manager->PlayJackpotMiniGame();
    scene.Run(0.2);
    EXPECT_EQ(counter->RuntimeValue(), 19);
    EXPECT_EQ(openedRaises, 0);
    EXPECT_EQ(manager->State(), JackpotManager::MiniGameState::None);
    EXPECT_EQ(engine::SceneManager::GetSceneByBuildIndex(kPlayableScene), nullptr);
}

// The target rests at each end beyond half the range; growing moves it up and back without
// holding its x, so the sweep goes on through the tween.
TEST_F(JackpotTest, TheSweepTurnsJustBeyondHalfTheRangeOfEitherVersion) {
    manager->_defaultjackPotMovementRange = 4.0f;
    manager->_biggerVersionjackPotMovementRange = 6.0f;
    manager->_jackPotMovementSpeed = 5.0f;
    manager->_jackPotDelay = 0.0f;
    // The distance covered in 0.02 s at speed 5, which is 0.1. The target may pass its turning
    // point by one such step, so the default version must peak above 2.0 and no higher than about
    // 2.1, and the bigger one above 3.0 and no higher than about 3.1.
    const float step = 5.0f * 0.02f;
    for (const auto& [big, half] : {std::pair{false, 2.0f}, std::pair{true, 3.0f}}) {
        SCOPED_TRACE(big ? "bigger" : "default");
        manager->Scale(0.6f, big);
        const float startX = target->transform().localPosition().x;
        // 0.2 s lies inside the 0.6 s given to Scale, so the tween is still running when x is
        // compared.
        scene.Run(0.2);
        EXPECT_NE(target->transform().localPosition().x, startX) << "the sweep stopped for the tween";
        float lowest = 0.0f;
        float highest = 0.0f;
        // At 0.1 a step, a round trip of the bigger sweep is about 12.4 units or 124 steps, so 400
        // frames leave room to reach both ends, and for the tween to finish before y and z are
        // checked.
        for (int frame = 0; frame < 400; ++frame) {
            scene.Frame();
            const float x = target->transform().localPosition().x;
            lowest = std::min(lowest, x);
            highest = std::max(highest, x);
        }
        EXPECT_GT(highest, half);
        EXPECT_LE(highest, half + step + 1e-4f);
        EXPECT_LT(lowest, -half);
        EXPECT_GE(lowest, -half - step - 1e-4f);
        const glm::vec3& place = big ? target->_biggerVersionPosition : target->_defaultVersionPosition;
        EXPECT_NEAR(target->transform().localPosition().y, place.y, 1e-4f);
        EXPECT_NEAR(target->transform().localPosition().z, place.z, 1e-4f);
    }
}

TEST_F(JackpotTest, APassWithinTheEffectKeepsItUntilItsOwnEnd) {
    engine::GameObject& effect = *target->_collectEffect.Get();
    target->CoinCollect(ObjectType::SilverCoin);
    EXPECT_TRUE(effect.activeSelf());
    scene.Run(1.0);
    target->CoinCollect(ObjectType::SilverCoin);
    // Now 2.3 s after the first pass and 1.3 s after the second. The effect is gone by 1.6 s after
    // a pass, so a hide left over from the first would already have struck by this check.
    scene.Run(1.3);
    EXPECT_TRUE(effect.activeSelf()) << "the first pass's end hid the second's effect";
    scene.Run(0.3);
    EXPECT_FALSE(effect.activeSelf());
}

TEST_F(JackpotTest, TheDrawNeverPicksAMinigameOfWeightZero) {
    manager->_miniGames = {{"Never", 0, kPlayableScene}, {"Always", 5, kPlayableScene}};
    // Both entries name the playable scene, so the weight alone has to rule index 0 out.
    for (int draw = 0; draw < 50; ++draw) ASSERT_EQ(manager->SelectMiniGame(), 1);
}

// A jackpot whose list gives nothing to play says so when it starts, shows no play control
// when full, and a play spends nothing.
TEST_F(JackpotTest, NothingPlayableIsALineAtLoadAndAPlaySpendsNothing) {
    struct Case {
        const char* name;
        std::vector<MiniGame> miniGames;
        const char* line;
    };
    const Case cases[] = {
        {"empty list", {}, "no minigames are configured"},
        {"scene not in the build", {{"Lost", 1, 42}}, "minigame 'Lost' (scene 42, weight 1) cannot be played"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& object = engine::GameObject::Create("OtherJackpot");
        // Kept inactive while its fields are set. It shares the counter, requirement and pause
        // with the scene's own manager, so Fill drives both of them.
        object.SetActive(false);
        JackpotManager& other = object.AddComponent<JackpotManager>();
        other._jackpotFilledValue = engine::Ref<IntVariable>(*counter);
        other._jackpotRequierdAmountToUnlock = engine::Ref<IntVariable>(*required);
        other._gamePlayPause = engine::Ref<BoolVariable>(*pause);
        other._jackpotMiniGamePlayButton = engine::Ref<engine::GameObject>(engine::GameObject::Create("OtherPlay"));
        engine::GameObject& lit = engine::GameObject::Create("OtherButton");
        lit.AddComponent<engine::RectTransform>();
        other._jackpotButton = engine::Ref<engine::Button>(lit.AddComponent<engine::Button>());
        other._miniGames = c.miniGames;
        object.SetActive(true);
        scene.Frame();
        EXPECT_TRUE(scene.runtime().LogContains(c.line));
        Fill(20, 20);
        EXPECT_FALSE(other._jackpotMiniGamePlayButton->activeSelf());
        EXPECT_FALSE(other._jackpotButton->interactable()) << "a full jackpot with nothing to play is not lit";
        // MiniGameOpened is static, so raises are counted whichever manager they come from.
        openedRaises = 0;
        other.PlayJackpotMiniGame();
        EXPECT_EQ(counter->RuntimeValue(), 20);
        EXPECT_EQ(openedRaises, 0);
        EXPECT_EQ(other.State(), JackpotManager::MiniGameState::None);
        engine::Destroy(object);
        scene.Frame();
    }
}

TEST_F(JackpotTest, APlayWhileAMinigameLoadsIsIgnored) {
    PlayOn(kPlayableScene);
    // 40 is enough for two visits, so after the first play has taken 20 the second is turned down
    // because of the loading state and not for want of count. The same holds for the third, made
    // while the minigame is open.
    counter->NewValue(40);
    manager->PlayJackpotMiniGame();
    EXPECT_EQ(manager->State(), JackpotManager::MiniGameState::Loading);
    EXPECT_EQ(Dump()["minigame"], "loading");
    manager->PlayJackpotMiniGame();
    EXPECT_EQ(counter->RuntimeValue(), 20);
    EXPECT_EQ(openedRaises, 1);
    scene.Run(0.2);
    EXPECT_EQ(manager->State(), JackpotManager::MiniGameState::Open);
    manager->PlayJackpotMiniGame();
    EXPECT_EQ(counter->RuntimeValue(), 20);
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
}

TEST_F(JackpotTest, ALoadThatGivesNothingToPlayGivesBackWhatTheStartTook) {
    PlayOn(kEmptyScene);
    counter->NewValue(25);
    manager->PlayJackpotMiniGame();
    // 25 - 20 = 5: the price is taken as soon as the play starts, before the load has shown
    // whether the scene holds anything. The run below has to bring the 20 back.
    EXPECT_EQ(counter->RuntimeValue(), 5);
    EXPECT_TRUE(pause->RuntimeValue());
    scene.Run(0.5);
    EXPECT_EQ(counter->RuntimeValue(), 25);
    EXPECT_EQ(manager->State(), JackpotManager::MiniGameState::None);
    EXPECT_FALSE(pause->RuntimeValue());
    EXPECT_EQ(engine::SceneManager::GetSceneByBuildIndex(kEmptyScene), nullptr);
    EXPECT_TRUE(engine::UiTestDriver::Click("MainInterface/BottomBar/Leaderboard"));
    EXPECT_EQ(Dump()["minigame"], "none");
}

// The table stays frozen and the faded interface shut for the whole visit, whoever else
// holds and lets go of the pause; closing unloads the scene that was loaded.
TEST_F(JackpotTest, AVisitFreezesTheTableUntilItsOwnSceneIsUnloaded) {
    PlayOn(kPlayableScene);
    manager->PlayJackpotMiniGame();
    scene.Run(0.2);
    ASSERT_EQ(manager->State(), JackpotManager::MiniGameState::Open);
    ASSERT_NE(engine::SceneManager::GetSceneByBuildIndex(kPlayableScene), nullptr);
    EXPECT_EQ(Dump()["minigame"], "open");
    // A second holder comes and goes. The pause must stay true because the visit still has its own
    // hold; a plain flag cleared by whoever lets go would fail here.
    engine::GameObject& dialogue = engine::GameObject::Create("Dialogue");
    GamePlayPauseHolds::Hold(*pause, dialogue);
    GamePlayPauseHolds::Release(*pause, dialogue);
    EXPECT_TRUE(pause->RuntimeValue());
    scene.Run(1.0);
    EXPECT_FALSE(engine::UiTestDriver::Click("MainInterface/BottomBar/Leaderboard"));

    JackpotManager::CloseTheMiniGame(0);
    EXPECT_EQ(Dump()["minigame"], "closing");
    // The pause is let go at once, while the state is still closing; the scene is gone and the
    // state back to None within the next 0.2 s.
    EXPECT_FALSE(pause->RuntimeValue());
    scene.Run(0.2);
    EXPECT_EQ(engine::SceneManager::GetSceneByBuildIndex(kPlayableScene), nullptr);
    EXPECT_EQ(manager->State(), JackpotManager::MiniGameState::None);
    EXPECT_NE(engine::SceneManager::GetSceneByName("MainGame"), nullptr);
    scene.Run(0.6);
    EXPECT_TRUE(engine::UiTestDriver::Click("MainInterface/BottomBar/Leaderboard"));
}

// A visit started soon after another ended is not opened up by the end of the first.
TEST_F(JackpotTest, ANewVisitKeepsPopupsAndPressesShutThoughTheLastOneJustEnded) {
    PlayOn(kPlayableScene);
    manager->PlayJackpotMiniGame();
    scene.Run(0.2);
    JackpotManager::CloseTheMiniGame(0);
    scene.Run(0.2);
    // The first visit spent the 20, so the counter has to be filled again before a second play is
    // accepted.
    counter->NewValue(20);
    manager->PlayJackpotMiniGame();
    // 2.5 s leave room for anything the end of the first visit set going with a delay; it must not
    // reopen popups or presses during the second.
    scene.Run(2.5);
    ASSERT_EQ(manager->State(), JackpotManager::MiniGameState::Open);
    EXPECT_FALSE(UiManager::Instance()->PopupsEnabled());
    EXPECT_FALSE(engine::UiTestDriver::Click("MainInterface/BottomBar/Leaderboard"));
}

// A recording reward manager and chests, registered over the game's own.
class Payments final : public engine::ComponentOf<Payments>, public IRewardManager, public IChests {
public:
    std::vector<game::PropertiesReward> paid;
    int prizes = 0;
    std::vector<int> chests;

    // Creating the component is enough to redirect payments, because it registers itself for both
    // services when it awakes.
    void Awake() override {
        engine::Services::Register<IRewardManager>(*this);
        engine::Services::Register<IChests>(*this);
    }
    void PropertiesReward(PropertiesRewardType type, int value) override { paid.push_back({type, value}); }
    void CollectableReward() override { ++prizes; }
    // Fixed answers that the interface asks for; the payment test checks none of them.
    bool IsCoinRegeneratorReachedTheCap() override { return false; }
    DateTime CalculateMaximumOfflineRewardTime() override { return DateTime{}; }
    int coinRegenerationCapacity() override { return 0; }
    const std::vector<ChestInformation>& GetChests() override { return tiers; }
    void ChestReward(int chestIndex) override { chests.push_back(chestIndex); }

private:
    std::vector<ChestInformation> tiers;
};

TEST_F(JackpotTest, WinningsArePaidByKindAndPrizesOneByOne) {
    Payments& payments = engine::GameObject::Create("Payments").AddComponent<Payments>();
    auto& analytics = engine::GameObject::Create("Analytics").AddComponent<services::ScriptedAnalytics>();
    // The entry of zero gems yields neither a payment nor an event, while the collectable amount
    // of 2 becomes two separate prize calls and no event. The last argument, 1, is passed on as
    // the chest index and reported as the chest tier.
    JackpotManager::GiveReward({{PropertiesRewardType::coin, 120},
                                {PropertiesRewardType::gems, 0},
                                {PropertiesRewardType::gems, 3},
                                {PropertiesRewardType::collectable, 2}},
                               1);
    EXPECT_EQ(payments.paid, (std::vector<game::PropertiesReward>{{PropertiesRewardType::coin, 120},
                                                            {PropertiesRewardType::gems, 3}}));
    EXPECT_EQ(payments.prizes, 2);
    EXPECT_EQ(payments.chests, std::vector<int>{1});
    std::vector<std::pair<std::string, double>> events;
    for (const auto& event : analytics.events()) events.emplace_back(event["name"], event["value"]);
    EXPECT_EQ(events, (std::vector<std::pair<std::string, double>>{
                          {"Rozerov:CoinGained", 120}, {"Rozerov:GemGained", 3}, {"Rozerov:RewardChestTier", 1}}));
}

}  // namespace
}  // namespace game::test
