#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticRegistry.h"
#include "game/services/IChests.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <vector>

namespace game {

class ChestCollectPopup;

// The chests the jackpot minigame gives: each tier a fixed set of rewards, opened in the
// chest popup with a short count and paid when the player collects them.
//
// A chest is paid once, whatever ends its popup (the collect button, the back key, the
// scene going); a chest given while another is on screen waits for it, so neither is lost.
//
// The IChests service while it lives.
class ChestManager final : public engine::ComponentOf<ChestManager>, public IChests {
public:
    // Seconds between two prizes of one reward, so they land one by one.
    static constexpr float kPrizeInterval = 0.3f;

    // Sorted by rising ScoreNeededToUnlock when the manager wakes.
    std::vector<ChestInformation> _chestsInformation;
    engine::Ref<ChestCollectPopup> _chestCollectPopup;

    static ChestManager* Instance();
    // The chest on screen: {"index", "state": closed|opening|opened, "cards": [shown texts],
    // "waiting": [chest indexes]}; null when no chest is open.
    static nlohmann::ordered_json DumpState();

    void Awake() override;
    void OnDestroy() override;

    const std::vector<ChestInformation>& GetChests() override { return _chestsInformation; }
    // Opens the chest popup for the tier; an index outside the tiers opens nothing.
    void ChestReward(int chestIndex) override;
    // Pays the tier's rewards through the reward manager: prizes one by one, amounts
    // through their particles.
    void GetChestReward(int chestIndex);

    const std::deque<int>& Waiting() const { return _waiting; }

private:
    bool Valid(int chestIndex) const {
        return chestIndex >= 0 && chestIndex < static_cast<int>(_chestsInformation.size());
    }
    void Open(int chestIndex);
    void Collected(int chestIndex);

    static engine::RegisteredStatic<engine::Ref<ChestManager>> _instance;

    // The chest on screen, -1 for none.
    int _open = -1;
    std::deque<int> _waiting;
};

}  // namespace game
