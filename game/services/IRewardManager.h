#pragma once

#include "game/foundation/DateTime.h"

namespace game {

// The reward manager's coin generator, as the main interface's quit dialogue reads it.
class IRewardManager {
public:
    virtual ~IRewardManager() = default;
    // The coin supply is at the generator's cap: nothing more comes while away.
    virtual bool IsCoinRegeneratorReachedTheCap() = 0;
    // When the supply will be full: network time plus the recharge time.
    virtual DateTime CalculateMaximumOfflineRewardTime() = 0;
    // The coin count up to which the generator refills.
    virtual int coinRegenerationCapacity() = 0;
};

}  // namespace game
