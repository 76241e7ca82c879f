/*
 * Offers a daily reward, lets the player change it for an ad, and pays it once. Start checks the
 * stored claim date, draws the day's set and queues ShowPanel, which rolls one reward from that
 * set and fills the panel. The panel calls back into ReRollWithAds and CollectTheReward; a
 * completed ad leads through ReRoll to a new roll and a refilled panel. _panelShown guards both
 * ways: without it no re-roll happens and nothing is paid. _currentReward and _powerupIndex
 * together describe what is on offer, and PayCurrentReward reads them as they stand at collection.
 */
#include "game/progression/DailyRewardManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "game/foundation/GeneralFunctions.h"
#include "game/foundation/PowerUpType.h"
#include "game/powerups/PowerUpManager.h"
#include "game/progression/DailyRewardPanel.h"
#include "game/progression/RewardManager.h"
#include "game/progression/StoredDate.h"
#include "game/services/IAds.h"
#include "game/services/IMainInterface.h"
#include "game/services/ServiceCalls.h"
#include "game/ui/UiManager.h"
#include "services/analytics/IAnalytics.h"

namespace game {

namespace {
// The six power-up types a random power-up is drawn from.
constexpr int kPowerUpTypes = static_cast<int>(PowerUpType::CoinTower) + 1;
// The rewarded-ad unit of a re-roll.
constexpr int kReRollUnit = 1;

// A missing ads service counts as no video, so a true result also means the service was found.
bool VideoReady() {
    auto ads = engine::Services::Get<IAds>();
    return ads && ads->IsThereAnyVideo(AdsType::rewarded);
}

void SendCurrency(const char* currency, int amount) {
    if (auto analytics = engine::Services::Get<services::IAnalytics>()) {
        analytics->ResourceEvent(services::ResourceFlow::Source, currency, static_cast<float>(amount), "Reward",
                                 "DailyReward");
    }
}
}  // namespace

void DailyRewardManager::Start() {
    if (DailyRewardClaimed()) return;
    GenerateRewards();
    // With an empty set there is nothing to show, so no place is taken in the popup queue.
    if (_rewards.empty()) return;
    UiManager::RegisterInPopupWaitList(engine::Action<>::Keyed(this, 0, [this] { ShowPanel(); }), false);
}

bool DailyRewardManager::DailyRewardClaimed() {
    const DateTime now = ServiceCalls::Now();
    const std::optional<DateTime> claimed = StoredDate::Read(kClaimedDateKey, now);
    // A first start counts as claimed and starts the clock, so the first reward is due a day
    // later.
    if (!claimed) {
        StoredDate::Write(kClaimedDateKey, now);
        return true;
    }
    // An age of 23 hours is 82800 seconds, below 86400, and still counts as claimed; at exactly
    // 86400 the next reward is due.
    return StoredDate::SecondsBetween(*claimed, now) < kDaySeconds;
}

void DailyRewardManager::GenerateRewards() {
    // Drawn even if no random power-up ends up in the set, so that Roll always has an index to
    // move away from.
    _powerupIndex = engine::Random::Range(0, kPowerUpTypes);
    _rewards.clear();
    if (_dailyRewards.empty()) {
        engine::Log::Warning("DailyRewardManager: the daily pool is empty; no daily reward is offered");
        return;
    }
    int count = _rewardsCount;
    if (count < 1) {
        engine::Log::Warning("DailyRewardManager: a day's set of {} rewards; one is drawn", count);
        count = 1;
    }
    const int pool = static_cast<int>(_dailyRewards.size());
    // Picks are independent, so one pool entry can fill several places of the set.
    for (int pick = 0; pick < count; ++pick) _rewards.push_back(_dailyRewards[engine::Random::Range(0, pool)]);
}

// A re-roll always brings another power-up: one of the other five.
DailyReward DailyRewardManager::Roll(bool reRoll) {
    if (reRoll) {
        // Draws from one type fewer and shifts the results at or above the current index up by
        // one, which skips the current type. With index 2, draws 0 and 1 stand, while 2, 3 and 4
        // become 3, 4 and 5.
        const int other = engine::Random::Range(0, kPowerUpTypes - 1);
        _powerupIndex = other >= _powerupIndex ? other + 1 : other;
    }
    if (_rewards.empty()) return _currentReward;
    // Only the power-up is sure to change on a re-roll; the reward itself is drawn from the same
    // set and may come up again.
    _currentReward = _rewards[engine::Random::Range(0, static_cast<int>(_rewards.size()))];
    // A value below 1 in the data is raised, so the amount shown and the amount paid are both at
    // least 1.
    if (_currentReward.Value < 1) _currentReward.Value = 1;
    return _currentReward;
}

void DailyRewardManager::ReRollWithAds() {
    if (!ReRollOffered()) {
        engine::Log::Warning("DailyRewardManager: no re-roll is offered now; no ad is asked for");
        return;
    }
    // Used below without a null check because ReRollOffered has just found the service through
    // VideoReady.
    auto ads = engine::Services::Get<IAds>();
    // Set before the ad is requested, so that a callback arriving during ShowAd clears the flag
    // instead of being overwritten by it.
    _reRollAdPending = true;
    const engine::Action<> ended(this, &DailyRewardManager::OnReRollAdEnded);
    // Only the first callback grants a re-roll; the other two just clear the pending flag, so the
    // offer can return.
    ads->SetVideoCallbacks(engine::Action<>(this, &DailyRewardManager::OnCompeleteAd), ended, ended);
    ads->ShowAd(AdsType::rewarded, kReRollUnit);
}

void DailyRewardManager::OnCompeleteAd() {
    // Cleared before ReRoll, because refilling the panel asks ReRollOffered, which refuses while
    // an ad is pending.
    _reRollAdPending = false;
    ReRoll();
}

bool DailyRewardManager::ReRollOffered() const {
    return _panelShown && _reRollCounter > 0 && !_reRollAdPending && VideoReady();
}

// A completion that comes with no re-roll left, or with the panel gone, changes nothing.
void DailyRewardManager::ReRoll() {
    if (!_panelShown || _reRollCounter <= 0) {
        engine::Log::Warning("DailyRewardManager: a re-roll with {} left and the panel {}; nothing changes",
                             _reRollCounter, _panelShown ? "shown" : "closed");
        return;
    }
    // Counted down before the panel is refilled, so that after the last re-roll, from 1 to 0, the
    // button is already withdrawn.
    --_reRollCounter;
    Roll(true);
    InitializePanel();
}

void DailyRewardManager::CollectTheReward() {
    if (!_panelShown) {
        engine::Log::Warning("DailyRewardManager: no daily reward is shown; nothing is collected");
        return;
    }
    // Lowered before paying and closing, so a second call, from the button or from the popup's
    // closing action, stops at the check above and pays nothing.
    _panelShown = false;
    PayCurrentReward();
    // The day runs from the moment of collection; a reward shown but not collected leaves the old
    // date and is due again at the next start.
    StoredDate::Write(kClaimedDateKey, ServiceCalls::Now());
    if (auto main = engine::Services::Get<IMainInterface>()) main->PopupFinished();
    if (DailyRewardPanel* panel = _dailyRewardPanel.Get()) panel->ClosePanel();
}

void DailyRewardManager::ShowPanel() {
    // Raised first because CollectTheReward, called below when there is no panel, refuses to pay
    // while it is false.
    _panelShown = true;
    Roll(false);
    if (!_dailyRewardPanel) {
        engine::Log::Warning("DailyRewardManager: no daily reward panel; the reward is collected at once");
        CollectTheReward();
        return;
    }
    InitializePanel();
}

void DailyRewardManager::InitializePanel() {
    if (DailyRewardPanel* panel = _dailyRewardPanel.Get()) {
        panel->initialize(_currentReward, *this, _powerupIndex);
    }
}

void DailyRewardManager::PayCurrentReward() {
    RewardManager* rewards = _rewardManager.Get();
    PowerUpManager* powerUps = _powerupManager.Get();
    if (!rewards || !powerUps) {
        engine::Log::Warning("DailyRewardManager: no reward manager or power-up manager; a reward may go unpaid");
    }
    switch (_currentReward.Type) {
        case DailyRewardType::gems:
            SendCurrency("Gem", _currentReward.Value);
            if (rewards) rewards->PropertiesReward(PropertiesRewardType::gems, _currentReward.Value);
            break;
        case DailyRewardType::coins:
            SendCurrency("Coin", _currentReward.Value);
            if (rewards) rewards->PropertiesReward(PropertiesRewardType::coin, _currentReward.Value);
            break;
        // This kind and the collectable ignore Value and are given once.
        case DailyRewardType::fillShake:
            if (powerUps) powerUps->ActivatePowerUpFromShop(PowerUpType::Shake);
            break;
        case DailyRewardType::collectable:
            if (rewards) rewards->CollectableReward();
            break;
        case DailyRewardType::RandomPowerup: {
            // The type is copied now, so the delayed call starts the power-up that was on offer at
            // collection, while the manager is looked up again when the delay ends.
            const auto type = static_cast<PowerUpType>(_powerupIndex);
            GeneralFunctions::ActionWithDelay(*this, engine::Action<>::Keyed(this, 0, [this, type] {
                if (PowerUpManager* manager = _powerupManager.Get()) manager->ActivatePowerUpFromShop(type);
            }), kPowerUpDelay);
            break;
        }
    }
}

}  // namespace game
