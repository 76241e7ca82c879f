#pragma once

#include "engine/core/Component.h"
#include "game/services/IChests.h"

#include <vector>

namespace game {

// Until the chests exist: the minigame's chest tiers, read from data, and a chest granted
// at once through the reward manager, with a log line.
class ChestsStandIn final : public engine::ComponentOf<ChestsStandIn>, public IChests {
public:
    // Sorted by rising threshold when the stand-in wakes.
    std::vector<ChestInformation> _chests;

    // The Chests service while it lives.
    void Awake() override;
    void OnDestroy() override;

    const std::vector<ChestInformation>& GetChests() override { return _chests; }
    void ChestReward(int chestIndex) override;
};

}  // namespace game
