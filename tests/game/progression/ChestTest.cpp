/*
 * Follows a chest from the moment it is given to the moment its rewards are paid. ChestReward
 * shows a chest in the popup, where a tap starts the count and the collect button or the back key
 * pays; GetChestReward pays directly. Coins, gems, xp and score are checked while they fly or once
 * they reach the player's counters, whereas collectables show up as requests to the counting
 * inventory. The fixture cases run in the game scene, and the last case runs the manager alone
 * against a recording reward service. Chest indexes refer to the tiers after sorting by threshold,
 * so chest 2 is the gold one.
 */
#include "../ui/InterfaceScene.h"
#include "OfferFakes.h"
#include "ProgressionFakes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiTestDriver.h"
#include "game/progression/ChestCollectPopup.h"
#include "game/progression/ChestManager.h"
#include "game/progression/RewardManager.h"
#include "game/services/IRewardManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace game::test {
namespace {

constexpr const char* kPopup = "Popups/ChestCollect";
constexpr const char* kChest = "Popups/ChestCollect/Panel/Chest";
constexpr const char* kCollect = "Popups/ChestCollect/Panel/Collect";
// Long enough for the gold chest's whole opening (three cards).
constexpr double kOpening = 3.0;

using Type = PropertiesRewardType;

// The real game scene; prizes come from a counting inventory.
class ChestTest : public ::testing::Test {
protected:
    // The scene member is already built when this body runs, so the fakes are created inside a
    // live scene. The pointers only observe components that their game object holds.
    ChestTest() {
        engine::GameObject& fakes = engine::GameObject::Create("Fakes");
        inventory = &fakes.AddComponent<CountingInventory>();
        sounds = &fakes.AddComponent<RecordingSounds>();
    }

    ChestManager& chests() const { return *ChestManager::Instance(); }
    ChestCollectPopup& popup() const { return *engine::GameObject::Find(kPopup)->GetComponent<ChestCollectPopup>(); }
    RewardManager& rewards() { return *scene.table().Find<RewardManager>(); }
    // The qualified name is needed: inside the class the member hides the namespace's function of
    // the same name, and an unqualified call would find only the version without arguments.
    std::vector<PropertiesReward> Flying() { return test::Flying(rewards()); }
    // Where in the recent log the line `text` stands; -1 when it is not there.
    long LogIndex(const std::string& text) {
        // The whole line must match, so looking for "+15" does not stop at "+1500". The first
        // match wins, and the index is only good for comparing the order of two lines.
        const auto& log = scene.table().runtime().RecentLog();
        const auto found = std::find_if(log.begin(), log.end(), [&](const auto& entry) { return entry.line == text; });
        return found == log.end() ? -1 : static_cast<long>(found - log.begin());
    }

    // Declared first so that it is constructed before the pointers into it and before the
    // constructor body that fills them.
    InterfaceScene scene{true};
    CountingInventory* inventory = nullptr;
    RecordingSounds* sounds = nullptr;
};

TEST_F(ChestTest, TheTiersAreServedByRisingThresholdWithTheirIcons) {
    const std::vector<ChestInformation>& tiers = chests().GetChests();
    ASSERT_EQ(tiers.size(), 3u);
    // The comparison is strict, so two tiers with equal thresholds would still count as sorted.
    EXPECT_TRUE(std::is_sorted(tiers.begin(), tiers.end(), [](const auto& a, const auto& b) {
        return a.ScoreNeededToUnlock < b.ScoreNeededToUnlock;
    }));
    EXPECT_EQ(tiers[0].Icon, "ui/chest_wood");
    EXPECT_EQ(tiers[2].Icon, "ui/chest_gold");
    EXPECT_EQ(engine::Services::Find<IChests>().Get(), &chests());
}

// The gold chest: closed until tapped, then each card counts up in turn, then the collect
// button; only collecting pays.
TEST_F(ChestTest, AChestCountsItsCardsInOrderAndPaysWhenCollected) {
    chests().ChestReward(2);
    scene.Settle();
    EXPECT_TRUE(scene.table().runtime().LogContains("Unlock chest 2"));
    EXPECT_EQ(popup().state(), ChestCollectPopup::State::Closed);
    EXPECT_TRUE(scene.pause().RuntimeValue());
    EXPECT_FALSE(scene.Active(kCollect));
    EXPECT_EQ(ChestManager::DumpState()["state"], "closed");
    // The closed chest already reports its full amounts; the count from lower values begins only
    // with the tap.
    EXPECT_EQ(ChestManager::DumpState()["cards"], (std::vector<std::string>{"+1500", "+15", "+2"}));

    ASSERT_TRUE(engine::UiTestDriver::Click(kChest));
    // 0.8 s falls inside the count: the state is Opening and at least one card does not show its
    // final amount yet.
    scene.table().Run(0.8);
    EXPECT_EQ(popup().state(), ChestCollectPopup::State::Opening);
    EXPECT_EQ(ChestManager::DumpState()["state"], "opening");
    const std::vector<std::string> midCount = popup().CardTexts();
    EXPECT_NE(midCount, (std::vector<std::string>{"+1500", "+15", "+2"})) << "still counting";
    scene.table().Run(kOpening);
    EXPECT_EQ(popup().state(), ChestCollectPopup::State::Opened);
    EXPECT_EQ(popup().CardTexts(), (std::vector<std::string>{"+1500", "+15", "+2"}));
    // Each final amount is also a log line, so the positions of the lines give the order in which
    // the cards finished. The chained check below also fails when a line is missing: a missing
    // second gives -1, which cannot be greater than first.
    const long first = LogIndex("+1500");
    const long second = LogIndex("+15");
    const long third = LogIndex("+2");
    EXPECT_TRUE(first >= 0 && first < second && second < third) << first << " " << second << " " << third;
    EXPECT_TRUE(Flying().empty()) << "nothing paid before the collect";
    // The whole list is compared, so an extra cue, such as one for each card, would fail here.
    EXPECT_EQ(sounds->cues, (std::vector<SoundEffectType>{SoundEffectType::Chest_RewardOpen,
                                                          SoundEffectType::Chest_RewardCounting_Long}))
        << "three cards count long";
    EXPECT_EQ(inventory->requests, 0);

    ASSERT_TRUE(scene.Click(kCollect));
    EXPECT_FALSE(scene.Active(kPopup));
    EXPECT_TRUE(ChestManager::DumpState().is_null());
    // The two collectables are not among the flying rewards; they reach the inventory one request
    // at a time, which is why the count of 2 is read only after another second.
    EXPECT_EQ(Flying(), (std::vector<PropertiesReward>{{Type::coin, 1500}, {Type::gems, 15}}));
    scene.table().Run(1.0);
    EXPECT_EQ(inventory->requests, 2);
    EXPECT_FALSE(scene.pause().RuntimeValue());
}

// The chest of 2 collectables and 50 gems: the prizes drop at 0 s and 0.3 s, the gems fly
// as particles and are credited on arrival.
TEST_F(ChestTest, TwoPrizesDropAThirdOfASecondApartAndTheGemsFly) {
    chests()._chestsInformation[0].Rewards = {{Type::collectable, 2}, {Type::gems, 50}};
    const int gems = scene.variable("PlayerGems").RuntimeValue();
    // This call skips the popup, so payment starts without a tap or a collect.
    chests().GetChestReward(0);
    EXPECT_EQ(inventory->requests, 1) << "the first prize at once";
    EXPECT_EQ(Flying(), (std::vector<PropertiesReward>{{Type::gems, 50}}));
    // The two short runs bracket the 0.3 s gap: at 0.2 s there is still one request, at 0.4 s
    // there are two.
    scene.table().Run(0.2);
    EXPECT_EQ(inventory->requests, 1);
    scene.table().Run(0.2);
    EXPECT_EQ(inventory->requests, 2) << "the second 0.3 s later";
    scene.table().Run(3.0);
    EXPECT_EQ(scene.variable("PlayerGems").RuntimeValue(), gems + 50);
    EXPECT_TRUE(Flying().empty());
}

// Whenever the back key closes the popup, the chest is paid, once: unopened, mid-count or
// counted.
TEST(ChestBackKeyTest, TheBackKeyPaysTheChestAtEveryStep) {
    const struct {
        const char* step;
        bool tap;
        double seconds;
    } cases[] = {{"unopened", false, 0.0}, {"mid-count", true, 0.8}, {"counted", true, kOpening}};
    for (const auto& step : cases) {
        // A new scene for each step gives it its own balances, popup and inventory, so a payment
        // from one step cannot count towards the next.
        InterfaceScene scene{true};
        auto& inventory = engine::GameObject::Create("Inventory").AddComponent<CountingInventory>();
        const int coins = scene.variable("PlayerCoins").RuntimeValue();
        const int gems = scene.variable("PlayerGems").RuntimeValue();
        ChestManager::Instance()->ChestReward(1);
        scene.Settle();
        if (step.tap) {
            ASSERT_TRUE(engine::UiTestDriver::Click(kChest)) << step.step;
        }
        scene.table().Run(step.seconds);
        scene.Back();
        EXPECT_FALSE(scene.Active(kPopup)) << step.step;
        // Six seconds let the particles land and would also let a second payment show: chest 1
        // paid twice would add 1000 coins, not 500.
        scene.table().Run(6.0);
        EXPECT_EQ(scene.variable("PlayerCoins").RuntimeValue(), coins + 500) << step.step;
        EXPECT_EQ(scene.variable("PlayerGems").RuntimeValue(), gems + 5) << step.step;
        EXPECT_EQ(inventory.requests, 1) << step.step;
        EXPECT_FALSE(scene.pause().RuntimeValue()) << step.step;
    }
}

TEST_F(ChestTest, AChestThatDoesNotExistOpensNothing) {
    // With three tiers the valid indexes are 0 to 2, so -1 and 3 are the nearest values outside on
    // either side.
    for (int outside : {-1, 3}) {
        chests().ChestReward(outside);
        chests().GetChestReward(outside);
        EXPECT_TRUE(scene.table().runtime().LogContains("there is no chest " + std::to_string(outside)));
    }
    scene.Settle();
    EXPECT_FALSE(scene.Active(kPopup));
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(inventory->requests, 0);
}

// A second chest given while one is on screen waits for it; both are paid, each once.
TEST_F(ChestTest, AChestGivenWhileAnotherIsOpenWaitsItsTurn) {
    chests().ChestReward(0);
    chests().ChestReward(1);
    // The chest on screen is reported as the index and is not part of the waiting list.
    EXPECT_EQ(ChestManager::DumpState()["index"], 0);
    EXPECT_EQ(ChestManager::DumpState()["waiting"], (std::vector<int>{1}));
    ASSERT_TRUE(scene.Click(kChest));
    scene.table().Run(kOpening);
    ASSERT_TRUE(scene.Click(kCollect));
    // Only chest 0's 150 coins and 2 gems fly here; the 500 and 5 of the waiting chest must not be
    // paid before its own collect.
    EXPECT_EQ(Flying(), (std::vector<PropertiesReward>{{Type::coin, 150}, {Type::gems, 2}}));
    EXPECT_TRUE(scene.Active(kPopup)) << "the waiting chest opens next";
    EXPECT_EQ(ChestManager::DumpState()["index"], 1);
    EXPECT_EQ(popup().state(), ChestCollectPopup::State::Closed);
    EXPECT_EQ(popup().CardTexts(), (std::vector<std::string>{"+500", "+5", "+1"}));
    ASSERT_TRUE(scene.Click(kChest));
    scene.table().Run(kOpening);
    ASSERT_TRUE(scene.Click(kCollect));
    scene.table().Run(0.5);
    // The single request belongs to chest 1, whose third card is "+1"; chest 0 holds no
    // collectable.
    EXPECT_EQ(inventory->requests, 1);
    EXPECT_TRUE(ChestManager::DumpState().is_null());
}

// The back key during a count pays that chest; the count it cut short does not run on into
// the cards of the chest that waited.
TEST_F(ChestTest, AChestClosedMidCountLeavesTheNextChestsCardsAlone) {
    chests().ChestReward(2);
    chests().ChestReward(0);
    ASSERT_TRUE(scene.Click(kChest));
    scene.table().Run(1.0);
    ASSERT_EQ(popup().state(), ChestCollectPopup::State::Opening);
    scene.Back();
    ASSERT_EQ(ChestManager::DumpState()["index"], 0);
    // Chest 0 is left untapped for a second, so its cards should stand still. A count left over
    // from the gold chest would overwrite "+150" and "+2" in this time.
    scene.table().Run(1.0);
    EXPECT_EQ(popup().CardTexts(), (std::vector<std::string>{"+150", "+2"}));
}

// More rewards than the popup has cards: copies of the last card show the rest, and an
// amount below one is a line, not a payment.
TEST_F(ChestTest, AChestWithMoreRewardsThanCardsShowsAndPaysEachOfThem) {
    chests()._chestsInformation[0].Rewards = {
        {Type::coin, 10}, {Type::gems, 1}, {Type::xp, 30}, {Type::Score, 40}, {Type::coin, 0}};
    chests().ChestReward(0);
    scene.Settle();
    EXPECT_EQ(popup().CardTexts(), (std::vector<std::string>{"+10", "+1", "+30", "+40", "+0"}));
    ASSERT_TRUE(engine::UiTestDriver::Click(kChest));
    // The extra second leaves room for five cards to count, as kOpening is measured for three.
    scene.table().Run(kOpening + 1.0);
    EXPECT_EQ(popup().state(), ChestCollectPopup::State::Opened);
    ASSERT_TRUE(scene.Click(kCollect));
    // Five cards were shown but four rewards fly: the coin entry of 0 keeps its "+0" card and is
    // dropped at payment.
    EXPECT_EQ(Flying(),
              (std::vector<PropertiesReward>{{Type::coin, 10}, {Type::gems, 1}, {Type::xp, 30}, {Type::Score, 40}}));
    EXPECT_TRUE(scene.table().runtime().LogContains("chest 0 holds 0 of reward 0"));
}

// Stands in for the reward service and records each payment at once, with no particles or delays,
// so results can be read straight after the call.
class Payments final : public engine::ComponentOf<Payments>, public IRewardManager {
public:
    void Awake() override { engine::Services::Register<IRewardManager>(*this); }
    void PropertiesReward(PropertiesRewardType type, int value) override { paid.push_back({type, value}); }
    void CollectableReward() override { ++prizes; }
    bool IsCoinRegeneratorReachedTheCap() override { return false; }
    DateTime CalculateMaximumOfflineRewardTime() override { return DateTime{}; }
    int coinRegenerationCapacity() override { return 0; }
    // The struct needs its namespace here because the method PropertiesReward hides the type's
    // name inside this class.
    std::vector<game::PropertiesReward> paid;
    int prizes = 0;
};

// Tiers given out of order are sorted when the manager wakes; without its popup a chest is
// paid at once, so it is never lost.
TEST(ChestManagerTest, TiersAreSortedAndWithoutAPopupAChestIsPaidAtOnce) {
    engine::Runtime runtime;
    Payments& payments = engine::GameObject::Create("Rewards").AddComponent<Payments>();
    engine::GameObject& object = engine::GameObject::Create("Chests");
    // The object stays inactive while the component is added, so the manager wakes only after the
    // tiers are set. Woken earlier, it would have sorted an empty list and left these two in the
    // order given.
    object.SetActive(false);
    ChestManager& chests = object.AddComponent<ChestManager>();
    chests._chestsInformation = {{"ui/chest_gold", {{Type::gems, 9}, {Type::collectable, 1}}, 300},
                                 {"ui/chest_wood", {{Type::coin, 100}}, 30}};
    object.SetActive(true);
    EXPECT_EQ(chests.GetChests()[0].ScoreNeededToUnlock, 30);
    // Index 1 is the gold tier although it was given first: sorting puts threshold 30 at 0 and 300
    // at 1. Its 9 gems arrive as one payment and its collectable as one prize, without a frame
    // being run.
    chests.ChestReward(1);
    EXPECT_TRUE(runtime.LogContains("no chest popup"));
    EXPECT_EQ(payments.paid, (std::vector<game::PropertiesReward>{{Type::gems, 9}}));
    EXPECT_EQ(payments.prizes, 1);
    EXPECT_TRUE(ChestManager::DumpState().is_null());
}

}  // namespace
}  // namespace game::test
