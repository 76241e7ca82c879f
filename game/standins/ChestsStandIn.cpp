/*
 * Serves a list of chest tiers and pays out a chest by its index. Awake sorts the tiers before
 * registering the service, so a caller that finds the service sees the order ChestReward indexes
 * into.
 */
#include "game/standins/ChestsStandIn.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "game/table/RewardPayment.h"

#include <algorithm>

namespace game {

void ChestsStandIn::Awake() {
    // Thresholds 300, 100, 200 become 100, 200, 300, so chest 0 is the cheapest; equal thresholds
    // keep their order from the data.
    std::stable_sort(_chests.begin(), _chests.end(), [](const ChestInformation& a, const ChestInformation& b) {
        return a.ScoreNeededToUnlock < b.ScoreNeededToUnlock;
    });
    engine::Services::Register<IChests>(*this);
}

void ChestsStandIn::OnDestroy() { engine::Services::Unregister<IChests>(*this); }

void ChestsStandIn::ChestReward(int chestIndex) {
    if (chestIndex < 0 || chestIndex >= static_cast<int>(_chests.size())) {
        engine::Log::Warning("Chests stand-in: there is no chest {} of {}", chestIndex, _chests.size());
        return;
    }
    engine::Log::Info("Unlock chest {}", chestIndex);
    auto rewards = engine::Services::Get<IRewardManager>();
    if (!rewards) return;
    for (const PropertiesReward& reward : _chests[static_cast<std::size_t>(chestIndex)].Rewards) {
        // Rewards of zero or less are skipped, not paid.
        if (reward.Amount > 0) PayPropertiesReward(*rewards, reward);
    }
}

}  // namespace game
