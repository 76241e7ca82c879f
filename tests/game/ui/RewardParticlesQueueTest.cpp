/*
 * Checks how flying reward batches share the UiManager's popup queue with ordinary popups. Popups
 * are registered as actions that note their name when their turn comes, and batches count their
 * credits, so the tests can follow the order of turns and prove that each reward is credited once.
 * A batch that starts with nothing open takes the open place and gives it back when credited, not
 * when its particles land. Time moves only through scene.table().Run.
 */
#include "InterfaceScene.h"

#include "game/foundation/PropertiesRewardType.h"
#include "game/table/CollectParticlesManager.h"
#include "game/ui/UiManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::test {
namespace {

// Seconds from a batch's start until it is credited (0.6 s of burst, then 57 frames), and
// until its last particles land.
constexpr double kToCredit = 1.6;
constexpr double kToLand = 6.2;

// The reward particles of the real game scene taking their turns in its popup queue.
class RewardParticlesQueueTest : public ::testing::Test {
protected:
    CollectParticlesManager& particles() { return *scene.table().Find<CollectParticlesManager>(); }
    // A batch of `currency` that counts its credits in credits[index].
    void Spawn(std::size_t index, PropertiesRewardType currency = PropertiesRewardType::coin) {
        // Grows on demand, with new slots at 0. The credit action keeps the index and not a
        // reference, because a later resize may move the elements.
        if (credits.size() <= index) credits.resize(index + 1);
        particles().Spawn({0.0f, 1.0f, 0.0f}, currency, engine::Action<>::Of([this, index] { ++credits[index]; }));
    }
    engine::Action<> Shows(const std::string& name) {
        return engine::Action<>::Of([this, name] { shown.push_back(name); });
    }
    // A batch that holds the open place counts here just like a popup.
    int Open() const { return scene.ui().CurrentCountOfActivePopups(); }

    InterfaceScene scene;
    std::vector<int> credits;
    std::vector<std::string> shown;
};

TEST_F(RewardParticlesQueueTest, ABatchWaitsForTheOpenPopupThenHoldsItsPlaceUntilCredited) {
    // The queue is empty, so levelUp opens at once; the batch and then rateUs line up behind it.
    UiManager::RegisterInPopupWaitList(Shows("levelUp"), false);
    Spawn(0);
    UiManager::RegisterInPopupWaitList(Shows("rateUs"), false);
    scene.table().Run(kToCredit);
    EXPECT_EQ(particles().BatchesWaiting(), 1);
    EXPECT_EQ(particles().BatchesInFlight(), 0);
    EXPECT_EQ(credits[0], 0);

    // Closing levelUp starts the batch within this call, as no time is run before the checks.
    UiManager::RemoveFromPopupWaitList();
    EXPECT_EQ(particles().BatchesInFlight(), 1);
    EXPECT_TRUE(UiManager::ActivePopupIsParticle());
    EXPECT_EQ(shown, (std::vector<std::string>{"levelUp"})) << "the next popup waits for the particles";

    scene.table().Run(kToCredit);
    EXPECT_EQ(credits[0], 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"levelUp", "rateUs"})) << "credited, the batch gave its place back";
    EXPECT_EQ(Open(), 1);
    scene.table().Run(kToLand);
    EXPECT_EQ(credits[0], 1);
    EXPECT_EQ(Open(), 1) << "landing does not give the place back a second time";
}

TEST_F(RewardParticlesQueueTest, BatchesSpawnedWhileOneIsOnShowFlyBesideItAndHoldNoPlace) {
    // Nothing is open, so this batch takes the place itself. The next two find particles on show
    // and not a popup, which is why they fly at once.
    Spawn(0);
    Spawn(1, PropertiesRewardType::gems);
    Spawn(2, PropertiesRewardType::xp);
    UiManager::RegisterInPopupWaitList(Shows("collectable"), false);
    EXPECT_EQ(particles().BatchesInFlight(), 3);
    EXPECT_EQ(particles().BatchesWaiting(), 0);
    EXPECT_EQ(Open(), 1) << "only the first batch holds the open place";

    scene.table().Run(kToCredit);
    EXPECT_EQ(credits, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(shown, (std::vector<std::string>{"collectable"}));
    UiManager::RemoveFromPopupWaitList();
    EXPECT_EQ(Open(), 0);
}

TEST_F(RewardParticlesQueueTest, SwitchedOffWhileHoldingThePlaceItCreditsAndGivesThePlaceBack) {
    Spawn(0);
    UiManager::RegisterInPopupWaitList(Shows("daily"), false);
    // No time has run since the spawn, so the credit and the freed place can only come from
    // switching the object off.
    particles().gameObject().SetActive(false);
    EXPECT_EQ(credits[0], 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"daily"}));
    EXPECT_EQ(Open(), 1);
}

TEST_F(RewardParticlesQueueTest, SwitchedOffItCreditsBatchesInFlightAndWaitingAndTheQueueMovesOn) {
    Spawn(0);
    UiManager::RegisterInPopupWaitList(Shows("daily"), false);
    scene.table().Run(1.0);
    Spawn(1);
    // Batch 0 has now flown for 1.7 s, past the 1.6 s it needs, and batch 1 for only 0.7 s. That
    // leaves one credited, one in flight and, after the next spawn, one waiting behind daily.
    scene.table().Run(0.7);
    ASSERT_EQ(credits, (std::vector<int>{1, 0}));
    ASSERT_EQ(shown, (std::vector<std::string>{"daily"}));
    Spawn(2);
    UiManager::RegisterInPopupWaitList(Shows("offline"), false);
    ASSERT_EQ(particles().BatchesWaiting(), 1) << "spawned while a panel is open, the batch waits";

    particles().gameObject().SetActive(false);
    EXPECT_EQ(credits, (std::vector<int>{1, 1, 1}));
    // Closing daily reaches the turn of batch 2, which was credited already; it must pass that
    // turn on, or offline would stay blocked.
    UiManager::RemoveFromPopupWaitList();
    EXPECT_EQ(shown, (std::vector<std::string>{"daily", "offline"})) << "the credited batch gave its turn away";
    UiManager::RemoveFromPopupWaitList();
    EXPECT_EQ(Open(), 0);
    EXPECT_EQ(credits, (std::vector<int>{1, 1, 1}));
}

TEST_F(RewardParticlesQueueTest, ARewardThatDoesNotFlyIsCreditedWithoutTakingATurn) {
    UiManager::RegisterInPopupWaitList(Shows("levelUp"), false);
    // Credited inside the call although a popup is open, so it leaves nothing behind in the queue
    // for the removal below to start.
    Spawn(0, PropertiesRewardType::shakePower);
    EXPECT_EQ(credits[0], 1);
    EXPECT_EQ(particles().BatchesWaiting(), 0);
    UiManager::RemoveFromPopupWaitList();
    EXPECT_EQ(Open(), 0);
}

}  // namespace
}  // namespace game::test
