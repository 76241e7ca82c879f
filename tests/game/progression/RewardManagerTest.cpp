/*
 * Checks how level-up rewards are worked out and credited, and what the reward manager answers
 * about the coin supply. The rule test is plain arithmetic. The credit tests build a small world
 * by hand, with three variables, a particles manager and a reward manager, then give rewards and
 * run frames until the coins land. RewardsInFlight tells what is still on its way from what the
 * variables already hold. The supply test needs its clock registered before it asks when the
 * supply will be full.
 */
#include "ProgressionFakes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/foundation/IntVariable.h"
#include "game/progression/RewardManager.h"
#include "game/services/INetworkClock.h"
#include "game/services/LevelUpReward.h"
#include "game/table/CollectParticlesManager.h"

#include <gtest/gtest.h>

#include <chrono>

namespace game::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct RuleCase {
    int level;
    bool applies;
    int factor;
    int amount;
    int shown;
};

// The rule (coin, 100 + 10.5 a level, every 5 levels from 5).
TEST(LevelUpRewardTest, ARuleAppliesOnItsPeriodAndPaysTheFactorTimesItsWholeWorth) {
    const LevelUpReward rule{PropertiesRewardType::coin, 100.0f, 10.5f, 5, 5};
    // At level 15 the worth is 100 + 15 * 10.5 = 257.5. The paid amount drops the fraction before
    // the factor, 257 * 2 = 514; the shown one drops it after, 257.5 * 2 = 515. Levels 12 and 0
    // are off the period or before the start, yet their amounts are still worked out: whether a
    // rule applies is a separate question.
    const RuleCase cases[] = {
        {15, true, 1, 257, 257}, {15, true, 2, 514, 515}, {5, true, 1, 152, 152},
        {12, false, 1, 226, 226}, {0, false, 1, 100, 100},
    };
    for (const RuleCase& c : cases) {
        EXPECT_EQ(rule.AppliesAt(c.level), c.applies) << c.level;
        EXPECT_EQ(rule.Amount(c.level, c.factor), c.amount) << c.level << " x" << c.factor;
        EXPECT_EQ(rule.ShownAmount(c.level, c.factor), c.shown) << c.level << " x" << c.factor;
    }
    // The factor of 2 must not carry the limited worth over the edge: the result is the largest
    // int, not a wrapped product.
    EXPECT_EQ((LevelUpReward{PropertiesRewardType::coin, 1e10f, 0.0f, 1, 0}).Amount(1, 2), 2147483647)
        << "a worth past the int range stops at its edge";
}

// Level-up rewards of coins and gems at level 3: coins fly to their counter, gems have no
// particles and are credited at once, so the gems arrive first.
class LevelUpCreditTest : public ::testing::Test {
protected:
    LevelUpCreditTest() {
        for (IntVariable* variable : {&coins, &gems, &level}) variable->OnAppStart();
        counter.transform().SetPosition({0.0f, 8.0f, 0.0f});
        engine::GameObject& particlesObject = engine::GameObject::Create("CollectParticles");
        // Both managers are added to inactive objects and switched on once their fields are set,
        // so that activation finds the data in place.
        particlesObject.SetActive(false);
        particles = &particlesObject.AddComponent<CollectParticlesManager>();
        CollectParticleData coinData;
        coinData.Currency = PropertiesRewardType::coin;
        coinData.FinalPosition = counter;
        particles->_collectParticlesData = {coinData};
        particlesObject.SetActive(true);

        engine::GameObject& object = engine::GameObject::Create("RewardManager");
        object.SetActive(false);
        rewards = &object.AddComponent<RewardManager>();
        rewards->_collectParticleManager = *particles;
        rewards->_playerProperties = {coins, gems};
        rewards->_playerLevel = level;
        rewards->_levelUpRewards = {{PropertiesRewardType::coin, 100.0f, 0.0f, 1, 0},
                                    {PropertiesRewardType::gems, 5.0f, 1.0f, 1, 0}};
        object.SetActive(true);
    }

    // Declared first so that it exists before the counter's initializer creates an object, and is
    // destroyed after the members below.
    engine::Runtime runtime;
    IntVariable coins{"PlayerCoins"};
    IntVariable gems{"PlayerGems"};
    IntVariable level{"PlayerLevel", 3};
    engine::GameObject& counter = engine::GameObject::Create("Counter");
    CollectParticlesManager* particles = nullptr;
    RewardManager* rewards = nullptr;
};

TEST_F(LevelUpCreditTest, BatchesArrivingOutOfOrderEachCreditTheirOwnRule) {
    rewards->GiveLevelUpReward(1);
    // 5 + 1 * 3 = 8 at level 3, credited with no frame run since the call.
    EXPECT_EQ(gems.RuntimeValue(), 8) << "the gems' own rule, not the coins' started before it";
    EXPECT_EQ(coins.RuntimeValue(), 0);
    ASSERT_EQ(rewards->RewardsInFlight().size(), 1u);
    // The new level makes no difference to the coins in flight, as their rule adds nothing per
    // level: 100 + 0 * 4.
    level.NewValue(4);
    runtime.RunFor(3.0, kFrame);
    EXPECT_EQ(coins.RuntimeValue(), 100);
    EXPECT_TRUE(rewards->RewardsInFlight().empty());
}

TEST_F(LevelUpCreditTest, ABatchThatNeverArrivesShiftsNoLaterCredit) {
    StuckQueue& queue = engine::GameObject::Create("MainInterface").AddComponent<StuckQueue>();
    rewards->GiveLevelUpReward(2);
    rewards->GiveLevelUpReward(1);
    runtime.RunFor(3.0, kFrame);
    EXPECT_EQ(queue.queued, 2) << "both coin batches wait for a turn that never comes";
    EXPECT_EQ(coins.RuntimeValue(), 0);
    // Factor 2 pays 2 * 8 and factor 1 pays 8, although the coin batch of each call is still held
    // up.
    EXPECT_EQ(gems.RuntimeValue(), 16 + 8);
    EXPECT_EQ(rewards->RewardsInFlight().size(), 2u);
}

TEST_F(LevelUpCreditTest, TheAmountFollowsTheLevelAtArrival) {
    // Worth 10 * 3 = 30 when given and 10 * 5 = 50 when it lands; the second is paid.
    rewards->_levelUpRewards = {{PropertiesRewardType::coin, 0.0f, 10.0f, 1, 0}};
    rewards->GiveLevelUpReward(1);
    level.NewValue(5);
    runtime.RunFor(3.0, kFrame);
    EXPECT_EQ(coins.RuntimeValue(), 50);
}

// A clock that stands still, so that the expected moment can be compared exactly. Awake registers
// it as the network clock.
class FixedClock final : public engine::ComponentOf<FixedClock>, public INetworkClock {
public:
    explicit FixedClock(DateTime now) : now_(now) {}
    void Awake() override { engine::Services::Register<INetworkClock>(*this); }
    DateTime CurrentTime() override { return now_; }

private:
    DateTime now_;
};

// The quit dialogue's questions: whether the supply is full, and when it will be.
TEST(CoinSupplyTest, TheSupplyIsFullAtTheCapAndOtherwiseFullAfterACoolDownPerMissingCoin) {
    engine::Runtime runtime;
    const DateTime now{std::chrono::sys_days{std::chrono::year{2025} / 3 / 1} + std::chrono::hours{9}};
    engine::GameObject::Create("Clock").AddComponent<FixedClock>(now);
    IntVariable coins("PlayerCoins", 95);
    IntVariable cap("CurrentCoinGeneratorCapacity", 100);
    IntVariable coolDown("CoinGeneratorCoolDown", 30);
    RewardManager& rewards = engine::GameObject::Create("RewardManager").AddComponent<RewardManager>();
    rewards._playerProperties = {coins};
    rewards._coinGeneratorMaximumCap = cap;
    rewards._offlineCoinRegenerationSpeed = coolDown;
    EXPECT_FALSE(rewards.IsCoinRegeneratorReachedTheCap());
    // Five coins are missing at 30 s each: 150 s from now.
    EXPECT_EQ(rewards.CalculateMaximumOfflineRewardTime().value, now.value + std::chrono::seconds(150));
    EXPECT_EQ(rewards.coinRegenerationCapacity(), 100);
    // Exactly at the cap and above it. With 130 held, the -30 missing coins must not give a moment
    // before now.
    for (const int held : {100, 130}) {
        coins.SetInitialValue(held);
        EXPECT_TRUE(rewards.IsCoinRegeneratorReachedTheCap()) << held;
        EXPECT_EQ(rewards.CalculateMaximumOfflineRewardTime().value, now.value) << held;
    }
}

}  // namespace
}  // namespace game::test
