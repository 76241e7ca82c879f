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
// Until it is collected a chest is owed in the settings, so one on screen or waiting when
// the game ends (or is killed) opens again at the next start.
//
// The IChests service while it lives.
class ChestManager final : public engine::ComponentOf<ChestManager>, public IChests {
public:
    // Seconds between two prizes of one reward, so they land one by one.
    static constexpr float kPrizeInterval = 0.3f;
    // The settings key of the chests given and not collected yet: a JSON list of tiers, in
    // the order they were given.
    static constexpr const char* kOwedKey = "ChestsOwed";

    // Sorted by rising ScoreNeededToUnlock when the manager wakes.
    std::vector<ChestInformation> _chestsInformation;
    engine::Ref<ChestCollectPopup> _chestCollectPopup;

    static ChestManager* Instance();
    // The chest on screen: {"index", "state": closed|opening|opened, "cards": [shown texts],
    // "waiting": [chest indexes]}; null when no chest is open.
    static nlohmann::ordered_json DumpState();

    void Awake() override;
    // Opens again the chests owed from an earlier run.
    void Start() override;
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
    // Opens the tier's popup now, or queues it behind the chest on screen.
    void Present(int chestIndex);
    void Open(int chestIndex);
    void Collected(int chestIndex);
    void StoreOwed() const;
    static std::vector<int> LoadOwed();

    static engine::RegisteredStatic<engine::Ref<ChestManager>> _instance;

    // The chest on screen, -1 for none.
    int _open = -1;
    std::deque<int> _waiting;
    // The chests given and not collected yet, mirrored in the settings.
    std::vector<int> _owed;
};

}  // namespace game
