#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progression/DailyReward.h"

#include <vector>

namespace game {

class DailyRewardPanel;
class PowerUpManager;
class RewardManager;

// Once a day (24 hours after the last claim, and a day after the very first start) offers a
// reward drawn from the day's set, which the player may re-roll for a rewarded ad up to three
// times. The panel is queued at start, so it shows at most once a run.
class DailyRewardManager final : public engine::ComponentOf<DailyRewardManager> {
public:
    static constexpr const char* kClaimedDateKey = "DailyRewardClaimedDate";
    static constexpr int kReRolls = 3;
    // Seconds between two daily rewards.
    static constexpr long long kDaySeconds = 24 * 60 * 60;
    // A random power-up starts this many seconds after it was collected, once the panel is gone.
    static constexpr float kPowerUpDelay = 0.5f;

    engine::Ref<DailyRewardPanel> _dailyRewardPanel;
    engine::Ref<RewardManager> _rewardManager;
    engine::Ref<PowerUpManager> _powerupManager;
    // The pool the day's set is drawn from, with repeats.
    std::vector<DailyReward> _dailyRewards;
    int _rewardsCount = 3;

    void Start() override;

    // The last claim (or the first start) is less than a day old; a first start stores now.
    bool DailyRewardClaimed();
    void GenerateRewards();
    DailyReward Roll(bool reRoll);
    // Asks for the ad of a re-roll, when one is offered now.
    void ReRollWithAds();
    void ReRoll();
    void OnCompeleteAd();
    // The panel shows, re-rolls are left, a rewarded video is ready and no re-roll's ad is
    // still playing. A video may come back a moment after the last one was shown, so the
    // panel asks again while it is open.
    bool ReRollOffered() const;
    // Pays the reward shown, stores the claim and closes the panel.
    void CollectTheReward();

    // For the state dump and tests.
    const std::vector<DailyReward>& Rewards() const { return _rewards; }
    const DailyReward& CurrentReward() const { return _currentReward; }
    int ReRollsLeft() const { return _reRollCounter; }
    int PowerupIndex() const { return _powerupIndex; }
    bool PanelShown() const { return _panelShown; }

private:
    void ShowPanel();
    void InitializePanel();
    void PayCurrentReward();
    void OnReRollAdEnded() { _reRollAdPending = false; }

    std::vector<DailyReward> _rewards;
    DailyReward _currentReward;
    int _reRollCounter = kReRolls;
    int _powerupIndex = 0;
    bool _panelShown = false;
    bool _reRollAdPending = false;
};

}  // namespace game
