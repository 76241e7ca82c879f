#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/foundation/IntArrayGameEvent.h"
#include "game/foundation/IntVariable.h"
#include "game/foundation/ObjectType.h"
#include "game/foundation/PowerUpType.h"
#include "game/foundation/PropertiesRewardType.h"
#include "game/services/IRewardManager.h"
#include "game/services/LevelUpReward.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace game {

class CoinDropSystem;
class CollectParticlesManager;
class OfflineRewardPopup;

// The one way the game gives the player something: amounts that fly as particles to their
// counter and are credited on arrival, prizes and special coins dropped onto the table, and
// the rewards of a new level.
//
// Every credit is bound to what it pays when its particles start: a level-up credit carries
// its own rule (and factor), so a batch that arrives late, or never, cannot shift the
// credits of the others onto the wrong rule. Its amount is computed with the level at
// arrival, as for every other reward of the level-up (an experience reward may raise it).
//
// It also pays the coins the generator would have made while the game was away: at start
// through a popup (which may double them for a rewarded ad), on a return from the background
// at once. The time away runs from the stored "LastTimePlayerOpenedApplication", which each
// grant moves to now. While the start's popup waits (queued or shown) its amount is owed: a
// return then pays only the time after that amount was computed, and counts the amount
// against the generator's cap, so no span is paid twice.
//
// The IRewardManager service while it lives.
class RewardManager final : public engine::ComponentOf<RewardManager>, public IRewardManager {
public:
    // Seconds after a prize was given: the player and the table are saved, spread out.
    static constexpr float kSaveDelay = 5.0f;

    // A credit on its way to its counter.
    struct RewardInFlight {
        std::uint64_t id = 0;
        PropertiesRewardType Type = PropertiesRewardType::coin;
        // A plain reward's amount; none for a level-up rule, whose amount follows the level.
        std::optional<int> Amount;
        int Factor = 1;
    };

    // Reward particles start here.
    engine::Ref<engine::GameObject> _hudObject;
    engine::Ref<CoinDropSystem> _dropSystem;
    // The player's numbers, indexed by PropertiesRewardType (collectable has none).
    std::vector<engine::Ref<IntVariable>> _playerProperties;
    int _powerUpsCount = 6;
    engine::Ref<IntVariable> _playerLevel;
    std::vector<LevelUpReward> _levelUpRewards;
    engine::Ref<CollectParticlesManager> _collectParticleManager;
    static constexpr const char* kLastOpenedKey = "LastTimePlayerOpenedApplication";
    // Seconds per offline coin when the speed is not set (0 or less).
    static constexpr int kDefaultOfflineSpeed = 270;
    // A start's offline reward below this many coins is not offered; its time keeps adding up.
    static constexpr int kLeastOfflineReward = 3;
    // The recharge notification's kind in the notification list.
    static constexpr int kCoinsRechargedNotification = 0;

    // Where the start's offline popup stands.
    enum class OfflinePopup { None, Queued, Shown };

    // The coin count the offline refill may reach, and the seconds per offline coin.
    engine::Ref<IntVariable> _coinGeneratorMaximumCap;
    engine::Ref<IntVariable> _offlineCoinRegenerationSpeed;
    // The most coins one offline reward pays.
    int _offlineRewardCap = 100;
    engine::Ref<OfflineRewardPopup> _offlineRewardPopUp;
    // Asks the notification component for a local notification: [kind, minutes].
    engine::Ref<IntArrayGameEvent> _scheduledNotificationEvent;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Out: the recharge notification; back: the time away is paid at once.
    void OnApplicationPause(bool paused) override;

    void PropertiesReward(PropertiesRewardType type, int value) override;
    // A prize chosen by the inventory, dropped where the drop system drops its own.
    void CollectableReward() override;
    // The prize [collection, collectable].
    void CollectableReward(const std::vector<int>& collectableIndex);
    void CollectableReward(const std::vector<int>& collectableIndex, const glm::vec3& position);
    // The drop alone, without the later save.
    void DropCollectableReward(const std::vector<int>& collectable);
    void SpecialCoinsReward();
    void CoinsReward(ObjectType type);
    void CoinsReward(PowerUpType powerupType);
    void GiveLevelUpReward(int factor);
    // Copies of the rules that apply at the current level, in their order.
    std::vector<LevelUpReward> LevelUpRewards() const;

    bool IsCoinRegeneratorReachedTheCap() override;
    DateTime CalculateMaximumOfflineRewardTime() override;
    int coinRegenerationCapacity() override;

    // At start: the first start stores now; otherwise an amount of at least
    // kLeastOfflineReward queues the popup.
    void OfflineReward();
    // On a return: the amount is paid at once.
    void OfflineRewardRuntime();
    // The coins owed for the time since the stored date (or, with the popup waiting, since its
    // amount was computed), within the reward's cap and the generator's: 0 at the cap,
    // negative above it, 0 on a first start.
    int CalculateOfflineReward();
    // Seconds until the offline refill reaches the generator's cap (within the reward's cap).
    int CalculateCoinsRechargeTime();
    // The popup's two closes: the amount, or twice it after a rewarded ad.
    void OnOfflineReward();
    void OnOfflineRewardWithAds();
    // The seconds per offline coin, kDefaultOfflineSpeed when not set.
    int OfflineSpeed() const;
    static int OfflineSecondsPerCoin(const IntVariable* speed);

    int OfflineRewardCoinsCount() const { return _offlineRewardCoinsCount; }
    OfflinePopup OfflinePopupState() const { return _offlinePopup; }
    bool RechargeNotificationScheduled() const { return _IsRechargeNotificationScheduled; }

    const std::vector<RewardInFlight>& RewardsInFlight() const { return _rewardsInFlight; }

private:
    void Fly(const RewardInFlight& credit, engine::Action<> onArrival);
    void Credit(std::uint64_t id, PropertiesRewardType type, int amount);
    void CreditLevelUpReward(std::uint64_t id, const LevelUpReward& rule, int factor);
    void ScheduleSave();
    void SaveSpreadOut();
    // The prize of a [collection, collectable] pair; none (with a line) for a shorter list.
    static bool IsPrize(const std::vector<int>& collectableIndex);
    IntVariable* PropertyVariable(PropertiesRewardType type) const;
    int Property(PropertiesRewardType type) const;
    int Read(const engine::Ref<IntVariable>& variable) const { return variable ? variable->RuntimeValue() : 0; }

    void ShowOfflinePopup();
    void GrantOffline(int factor);
    void ScheduleRechargeNotification();
    // The coins the refill may still add before the generator's cap, less what is owed.
    std::int64_t RoomBelowCap() const;

    std::vector<RewardInFlight> _rewardsInFlight;
    std::uint64_t _creditsStarted = 0;
    int _offlineRewardCoinsCount = 0;
    bool _IsRechargeNotificationScheduled = false;
    OfflinePopup _offlinePopup = OfflinePopup::None;
    // While the popup waits: when its amount was computed, or when a return last paid.
    DateTime _offlineOwedSince;
};

}  // namespace game
