#pragma once

#include "game/foundation/DateTime.h"
#include "game/foundation/PropertiesRewardType.h"

namespace game {

// The reward manager as other parts of the game reach it: its payments, and the coin
// generator that the main interface's quit dialogue reads.
class IRewardManager {
public:
    virtual ~IRewardManager() = default;
    // Pays `value` of `type`: it flies to its counter and is credited on arrival.
    virtual void PropertiesReward(PropertiesRewardType type, int value) = 0;
    // Drops one prize chosen by the inventory onto the table.
    virtual void CollectableReward() = 0;
    // The coin supply is at the generator's cap: nothing more comes while away.
    virtual bool IsCoinRegeneratorReachedTheCap() = 0;
    // When the supply will be full: network time plus the recharge time.
    virtual DateTime CalculateMaximumOfflineRewardTime() = 0;
    // The coin count up to which the generator refills.
    virtual int coinRegenerationCapacity() = 0;
};

}  // namespace game
