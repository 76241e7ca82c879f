#pragma once

#include "game/foundation/PropertiesReward.h"
#include "game/services/IRewardManager.h"

namespace game {

// Pays one reward record: an amount flies to its counter, except prizes, which are a count
// of prizes, each drawn and dropped on its own.
inline void PayPropertiesReward(IRewardManager& rewards, const PropertiesReward& reward) {
    if (reward.Type != PropertiesRewardType::collectable) {
        rewards.PropertiesReward(reward.Type, reward.Amount);
        return;
    }
    for (int i = 0; i < reward.Amount; ++i) rewards.CollectableReward();
}

}  // namespace game
