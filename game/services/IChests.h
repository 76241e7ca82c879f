#pragma once

#include "game/foundation/PropertiesReward.h"

#include <string>
#include <vector>

namespace game {

// One chest tier: what it holds and the minigame score that unlocks it.
struct ChestInformation {
    // A sprite name.
    std::string Icon;
    std::vector<PropertiesReward> Rewards;
    int ScoreNeededToUnlock = 0;
};

// The chests as the jackpot minigame sees them.
class IChests {
public:
    virtual ~IChests() = default;
    // The tiers, in rising ScoreNeededToUnlock.
    virtual const std::vector<ChestInformation>& GetChests() = 0;
    // Grants the tier `chestIndex` (an index outside the tiers is a log line and nothing).
    virtual void ChestReward(int chestIndex) = 0;
};

}  // namespace game
