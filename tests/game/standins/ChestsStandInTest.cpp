#include "game/standins/ChestsStandIn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"
#include "game/services/IRewardManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

class RecordingRewards final : public engine::ComponentOf<RecordingRewards>, public IRewardManager {
public:
    // Qualified with game:: because the member function PropertiesReward hides the type's name
    // inside this class.
    std::vector<game::PropertiesReward> paid;
    int prizes = 0;

    void Awake() override { engine::Services::Register<IRewardManager>(*this); }
    void PropertiesReward(PropertiesRewardType type, int value) override { paid.push_back({type, value}); }
    void CollectableReward() override { ++prizes; }
    bool IsCoinRegeneratorReachedTheCap() override { return false; }
    DateTime CalculateMaximumOfflineRewardTime() override { return DateTime{}; }
    int coinRegenerationCapacity() override { return 0; }
};

ChestInformation Tier(int threshold, std::vector<game::PropertiesReward> rewards) {
    return {"ui/chest_wood", std::move(rewards), threshold};
}

// Tiers given out of order are served by rising threshold, and a tier pays its rewards at
// once, prizes one by one; an index outside the tiers pays nothing.
TEST(ChestsStandInTest, TiersAreSortedAndATierPaysItsRewardsAtOnce) {
    engine::Runtime runtime;
    RecordingRewards& rewards = engine::GameObject::Create("Rewards").AddComponent<RecordingRewards>();
    engine::GameObject& object = engine::GameObject::Create("Chests");
    // The tiers are filled in while the object is inactive, so the component already has them when
    // it is switched on.
    object.SetActive(false);
    ChestsStandIn& chests = object.AddComponent<ChestsStandIn>();
    chests._chests = {Tier(300, {{PropertiesRewardType::gems, 9}}),
                      Tier(30, {{PropertiesRewardType::coin, 100}}),
                      Tier(120, {{PropertiesRewardType::coin, 400}, {PropertiesRewardType::collectable, 2}})};
    object.SetActive(true);

    ASSERT_EQ(engine::Services::Find<IChests>().Get(), &chests);
    std::vector<int> thresholds;
    for (const ChestInformation& tier : chests.GetChests()) thresholds.push_back(tier.ScoreNeededToUnlock);
    EXPECT_EQ(thresholds, (std::vector<int>{30, 120, 300}));

    // Index 1 counts in sorted order: it is the tier at 120, given last above. Its 400 coins
    // arrive as one PropertiesReward() call, its 2 collectables as two CollectableReward() calls.
    chests.ChestReward(1);
    EXPECT_TRUE(runtime.LogContains("Unlock chest 1"));
    EXPECT_EQ(rewards.paid, (std::vector<game::PropertiesReward>{{PropertiesRewardType::coin, 400}}));
    EXPECT_EQ(rewards.prizes, 2);

    // The nearest indices on either side of the valid 0 to 2; both records must stay as they were.
    for (int outside : {-1, 3}) chests.ChestReward(outside);
    EXPECT_EQ(rewards.paid.size(), 1u);
    EXPECT_EQ(rewards.prizes, 2);
}

}  // namespace
}  // namespace game
