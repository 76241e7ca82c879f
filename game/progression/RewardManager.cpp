/*
 * Pays the player by two routes: numbers go through Fly, which lists a credit as in flight until
 * its arrival action adds it to the variable, and objects are dropped on the table by the drop
 * system. Coins for time away are reckoned from one stored date together with the popup state and
 * its own start time. These three say which span is still unpaid, so code that changes one must
 * keep the others in step, or a span is paid twice or lost.
 */
#include "game/progression/RewardManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "game/foundation/GeneralFunctions.h"
#include "game/foundation/SoundEffectType.h"
#include "game/progression/Leaderboard.h"
#include "game/progression/OfflineRewardPopup.h"
#include "game/progression/StoredDate.h"
#include "game/services/ICollectableInventory.h"
#include "game/services/IMainInterface.h"
#include "game/services/IPowerUps.h"
#include "game/services/ISavedGame.h"
#include "game/services/ServiceCalls.h"
#include "game/table/CoinDropSystem.h"
#include "game/table/CollectParticlesManager.h"
#include "game/ui/UiManager.h"
#include "services/analytics/IAnalytics.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace game {

namespace {
// The special coins drawn for an offer: trophy, power-up, collectable and giant coins.
constexpr int kFirstSpecialCoin = static_cast<int>(ObjectType::TrophyCoin);
constexpr int kLastSpecialCoin = static_cast<int>(ObjectType::GiantCoin);

// Clamps before the cast, so a product too large for int stops at the limit instead of wrapping:
// 100 coins at 30,000,000 seconds each give 2,147,483,647, not a negative number.
int ToInt(std::int64_t value) {
    constexpr std::int64_t least = std::numeric_limits<int>::min();
    constexpr std::int64_t most = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, least, most));
}

void SendOfflineCoins(int amount) {
    if (auto analytics = engine::Services::Get<services::IAnalytics>()) {
        analytics->ResourceEvent(services::ResourceFlow::Source, "Coin", static_cast<float>(amount), "Reward",
                                 "OfflineCoinReward");
    }
}
}  // namespace

void RewardManager::Awake() { engine::Services::Register<IRewardManager>(*this); }

void RewardManager::Start() { OfflineReward(); }

void RewardManager::OnDestroy() { engine::Services::Unregister<IRewardManager>(*this); }

// The id ties the list entry to its arrival action, so two equal credits in flight are still
// removed one by one. The score is submitted after Credit has run, because the leaderboard is sent
// the new total and not the value just won.
void RewardManager::PropertiesReward(PropertiesRewardType type, int value) {
    const std::uint64_t id = ++_creditsStarted;
    Fly({id, type, value, 1}, engine::Action<>::Keyed(this, id, [this, id, type, value] {
            Credit(id, type, value);
            if (type == PropertiesRewardType::Score) {
                Leaderboard::SubmitScore(Property(PropertiesRewardType::Score));
            }
        }));
}

void RewardManager::CollectableReward() {
    if (auto inventory = engine::Services::Get<ICollectableInventory>()) {
        // The inventory answers through the callback with the pair it chose, and the drop system
        // is looked up at that moment. The save below is scheduled whether or not a prize comes.
        inventory->GetCollectable(engine::Action<int, int>::Keyed(this, 0, [this](int collection, int collectable) {
            if (CoinDropSystem* drop = _dropSystem.Get()) drop->SpawnCollectable(collection, collectable);
        }));
    }
    ScheduleSave();
}

void RewardManager::CollectableReward(const std::vector<int>& collectableIndex) {
    DropCollectableReward(collectableIndex);
    ScheduleSave();
}

void RewardManager::CollectableReward(const std::vector<int>& collectableIndex, const glm::vec3& position) {
    CoinDropSystem* drop = _dropSystem.Get();
    // IsPrize has to pass before elements 0 and 1 are read. A list that is too short drops
    // nothing, yet the save is still scheduled.
    if (drop && IsPrize(collectableIndex)) drop->SpawnCollectable(collectableIndex[0], collectableIndex[1], position);
    ScheduleSave();
}

void RewardManager::DropCollectableReward(const std::vector<int>& collectable) {
    CoinDropSystem* drop = _dropSystem.Get();
    if (drop && IsPrize(collectable)) drop->SpawnCollectable(collectable[0], collectable[1]);
}

void RewardManager::SpecialCoinsReward() {
    // Range leaves out its upper bound, so the + 1 is what lets the giant coin be drawn.
    const auto kind = static_cast<ObjectType>(engine::Random::Range(kFirstSpecialCoin, kLastSpecialCoin + 1));
    ServiceCalls::PlaySound(SoundEffectType::DropSpecialCoin);
    if (CoinDropSystem* drop = _dropSystem.Get()) drop->SpawnCoin(kind);
}

// A power-up coin is one of the power-ups but the last (the coin tower never comes this way).
void RewardManager::CoinsReward(ObjectType type) {
    if (type != ObjectType::PowerUpCoin) {
        if (CoinDropSystem* drop = _dropSystem.Get()) drop->SpawnCoin(type);
        return;
    }
    // With 6 power-ups this draws 0 to 4, so index 5 never comes up. The overload called here also
    // plays the drop sound, which the direct route above does not.
    CoinsReward(static_cast<PowerUpType>(engine::Random::Range(0, _powerUpsCount - 1)));
}

void RewardManager::CoinsReward(PowerUpType powerupType) {
    ServiceCalls::PlaySound(SoundEffectType::DropSpecialCoin);
    if (CoinDropSystem* drop = _dropSystem.Get()) drop->SpawnCoin(powerupType);
}

void RewardManager::GiveLevelUpReward(int factor) {
    // The loop runs over copies picked once at the start. Without particles a credit lands inside
    // Fly and may raise the level, and the copies keep that from changing which rules this batch
    // pays.
    for (const LevelUpReward& rule : LevelUpRewards()) {
        switch (rule.Type) {
            case PropertiesRewardType::shakePower:
                if (auto powerUps = engine::Services::Get<IPowerUps>()) powerUps->ActivatePowerUpFromShop(PowerUpType::Shake);
                break;
            case PropertiesRewardType::collectable:
                // Each drop waits one second longer than the one before: a factor of 2 gives drops
                // after 0 and 1 seconds, each scheduling its own save.
                for (int drop = 0; drop < factor; ++drop) {
                    GeneralFunctions::ActionWithDelay(
                        *this, engine::Action<>::Keyed(this, 0, [this] { CollectableReward(); }),
                        static_cast<float>(drop));
                }
                break;
            default: {
                const std::uint64_t id = ++_creditsStarted;
                // The entry has no amount, as the level at arrival decides it. The action holds
                // the rule by value because the vector it came from is gone once this method
                // returns.
                Fly({id, rule.Type, std::nullopt, factor},
                    engine::Action<>::Keyed(this, id, [this, id, rule, factor] { CreditLevelUpReward(id, rule, factor); }));
                break;
            }
        }
    }
}

std::vector<LevelUpReward> RewardManager::LevelUpRewards() const {
    const int level = Read(_playerLevel);
    std::vector<LevelUpReward> applying;
    std::copy_if(_levelUpRewards.begin(), _levelUpRewards.end(), std::back_inserter(applying),
                 [level](const LevelUpReward& rule) { return rule.AppliesAt(level); });
    return applying;
}

bool RewardManager::IsCoinRegeneratorReachedTheCap() {
    // Coins equal to the cap count as reached. Unlike RoomBelowCap, this leaves out the coins a
    // waiting popup still owes.
    return static_cast<std::int64_t>(coinRegenerationCapacity()) - Property(PropertiesRewardType::coin) <= 0;
}

DateTime RewardManager::CalculateMaximumOfflineRewardTime() {
    DateTime full = ServiceCalls::Now();
    full.value += std::chrono::seconds(CalculateCoinsRechargeTime());
    return full;
}

int RewardManager::CalculateCoinsRechargeTime() {
    // Limits the wait to what one offline reward can pay. With a cap of 200, 150 coins and 270
    // seconds per coin, 50 are missing and the result is 13,500 seconds; with no coins, 200 are
    // missing but only 100 count, giving 27,000. Above the cap the result is 0.
    const std::int64_t missing = std::clamp<std::int64_t>(RoomBelowCap(), 0, _offlineRewardCap);
    return ToInt(missing * OfflineSpeed());
}

int RewardManager::OfflineSpeed() const { return OfflineSecondsPerCoin(_offlineCoinRegenerationSpeed.Get()); }

int RewardManager::OfflineSecondsPerCoin(const IntVariable* speed) {
    const int seconds = speed ? speed->RuntimeValue() : 0;
    // The result is always positive, which CalculateOfflineReward relies on when it divides by it.
    return seconds > 0 ? seconds : kDefaultOfflineSpeed;
}

std::int64_t RewardManager::RoomBelowCap() const {
    // Coins a waiting popup owes are treated as already held. With a cap of 200, 150 coins and 30
    // owed, the room is 20. The result is negative when the coins are above the cap.
    const std::int64_t owed = _offlinePopup == OfflinePopup::None ? 0 : _offlineRewardCoinsCount;
    return static_cast<std::int64_t>(Read(_coinGeneratorMaximumCap)) - Property(PropertiesRewardType::coin) - owed;
}

void RewardManager::OfflineReward() {
    const DateTime now = ServiceCalls::Now();
    if (!StoredDate::Read(kLastOpenedKey, now)) {
        StoredDate::Write(kLastOpenedKey, now);
        return;
    }
    // Must be computed while the popup state is still None. Once it is Queued, the calculation
    // would start from _offlineOwedSince and take the owed coins off the room. The stored date is
    // left alone from here on, so if the game ends before the popup is closed, the next start
    // still finds the whole span.
    const int amount = CalculateOfflineReward();
    if (amount < kLeastOfflineReward) return;
    _offlineRewardCoinsCount = amount;
    _offlinePopup = OfflinePopup::Queued;
    _offlineOwedSince = now;
    UiManager::RegisterInPopupWaitList(engine::Action<>::Keyed(this, 0, [this] { ShowOfflinePopup(); }), false);
}

void RewardManager::OfflineRewardRuntime() {
    const DateTime now = ServiceCalls::Now();
    const std::optional<DateTime> stored = StoredDate::Read(kLastOpenedKey, now);
    if (!stored) {
        StoredDate::Write(kLastOpenedKey, now);
        return;
    }
    const int amount = CalculateOfflineReward();
    engine::Log::Info("runtime offline reward : {}", amount);
    // Leaves both dates untouched when nothing is paid: 200 seconds at 270 per coin pay 0 now but
    // still count towards the next return.
    if (amount <= 0) return;
    if (IntVariable* coins = PropertyVariable(PropertiesRewardType::coin)) coins->AddNewValue(amount);
    if (_offlinePopup == OfflinePopup::None) {
        StoredDate::Write(kLastOpenedKey, now);
    } else {
        // The popup's span is still owed: the stored date moves on by the span just paid, so
        // a start after the game was killed pays the popup's span and what came after it, once.
        StoredDate::Write(kLastOpenedKey, DateTime{stored->value + (now.value - _offlineOwedSince.value)});
        // Has to follow the write above, which still needs the old value to know how long a span
        // was paid.
        _offlineOwedSince = now;
    }
    SendOfflineCoins(amount);
}

int RewardManager::CalculateOfflineReward() {
    const DateTime now = ServiceCalls::Now();
    const std::optional<DateTime> since =
        _offlinePopup == OfflinePopup::None ? StoredDate::Read(kLastOpenedKey, now) : _offlineOwedSince;
    if (!since) return 0;
    engine::Log::Info("start time :: {}", since->ToText());
    const std::int64_t coins = StoredDate::SecondsBetween(*since, now) / OfflineSpeed();
    // The smallest of three limits wins, and part of a coin is cut off by the division. After
    // 10,000 seconds at 270 per coin, 37 coins are due; with a reward cap of 100 and room for 20,
    // the result is 20.
    return ToInt(std::min({static_cast<std::int64_t>(_offlineRewardCap), coins, RoomBelowCap()}));
}

void RewardManager::OnOfflineReward() { GrantOffline(1); }

void RewardManager::OnOfflineRewardWithAds() { GrantOffline(2); }

void RewardManager::ShowOfflinePopup() {
    _offlinePopup = OfflinePopup::Shown;
    OfflineRewardPopup* popup = _offlineRewardPopUp.Get();
    // With no popup to close, the state would never return to None and the coins would stay owed.
    // Paying through the normal close also reports PopupFinished, which the wait list's turn ends
    // with.
    if (!popup) {
        engine::Log::Warning("RewardManager: no offline reward popup; the {} coins are paid at once",
                             _offlineRewardCoinsCount);
        OnOfflineReward();
        return;
    }
    popup->InitializeOfflineRewardPopUp("offline_reward_title", "offline_reward_description", "get_reward_button_2",
                                        _offlineRewardCoinsCount, IsCoinRegeneratorReachedTheCap(),
                                        engine::Action<>(this, &RewardManager::OnOfflineReward),
                                        engine::Action<>(this, &RewardManager::OnOfflineRewardWithAds));
}

// Once per popup: a second close (a stray callback) finds nothing owed.
void RewardManager::GrantOffline(int factor) {
    if (_offlinePopup == OfflinePopup::None) {
        engine::Log::Warning("RewardManager: no offline reward is waiting; nothing is paid");
        return;
    }
    // The factor is applied after the cap was checked, so 30 owed coins that just fill the room
    // still pay 60 when doubled.
    const int amount = ToInt(static_cast<std::int64_t>(factor) * _offlineRewardCoinsCount);
    // Cleared before any other call, so whatever those calls set off finds nothing owed and cannot
    // pay a second time.
    _offlinePopup = OfflinePopup::None;
    if (auto main = engine::Services::Get<IMainInterface>()) main->PopupFinished();
    SendOfflineCoins(amount);
    StoredDate::Write(kLastOpenedKey, ServiceCalls::Now());
    PropertiesReward(PropertiesRewardType::coin, amount);
}

void RewardManager::OnApplicationPause(bool paused) {
    engine::Log::Info("application pause");
    if (!paused) {
        engine::Log::Info("un paused");
        OfflineRewardRuntime();
    }
    // Runs on leaving and on returning. On a return the time away has been paid first, so the
    // recharge time is worked out from the new coin count.
    ScheduleRechargeNotification();
}

// Once a run, while the coins are below the generator's cap; in whole minutes, the unit the
// notification component reads.
void RewardManager::ScheduleRechargeNotification() {
    if (_IsRechargeNotificationScheduled || IsCoinRegeneratorReachedTheCap()) return;
    // Set before the channel is looked up, so a missing channel is logged once a run and not at
    // every pause.
    _IsRechargeNotificationScheduled = true;
    IntArrayGameEvent* notification = _scheduledNotificationEvent.Get();
    if (!notification) {
        engine::Log::Warning("RewardManager: no notification channel; the recharge notification is not asked for");
        return;
    }
    notification->Raise({kCoinsRechargedNotification, CalculateCoinsRechargeTime() / 60});
}

int RewardManager::coinRegenerationCapacity() { return Read(_coinGeneratorMaximumCap); }

void RewardManager::Fly(const RewardInFlight& credit, engine::Action<> onArrival) {
    // The entry must be in the list before onArrival can run: without a particle manager the
    // credit arrives within this call, and Credit removes the entry by its id.
    _rewardsInFlight.push_back(credit);
    CollectParticlesManager* particles = _collectParticleManager.Get();
    if (!particles) {
        onArrival();
        return;
    }
    const glm::vec3 start = _hudObject ? _hudObject->transform().position() : transform().position();
    particles->Spawn(start, credit.Type, std::move(onArrival));
}

void RewardManager::Credit(std::uint64_t id, PropertiesRewardType type, int amount) {
    // Removed before the variable is looked up, so a credit that has no variable to go to does not
    // stay listed as in flight.
    std::erase_if(_rewardsInFlight, [id](const RewardInFlight& credit) { return credit.id == id; });
    IntVariable* property = PropertyVariable(type);
    if (!property) {
        engine::Log::Warning("RewardManager: no player number for reward {}; {} not credited", static_cast<int>(type), amount);
        return;
    }
    property->AddNewValue(amount);
}

void RewardManager::CreditLevelUpReward(std::uint64_t id, const LevelUpReward& rule, int factor) {
    // Reads the level now, on arrival, so an experience credit that landed earlier can change this
    // amount. The same amount is reported, for coins and gems, and then credited.
    const int amount = rule.Amount(Read(_playerLevel), factor);
    const bool coin = rule.Type == PropertiesRewardType::coin;
    if (coin || rule.Type == PropertiesRewardType::gems) {
        if (auto analytics = engine::Services::Get<services::IAnalytics>()) {
            analytics->ResourceEvent(services::ResourceFlow::Source, coin ? "Coin" : "Gem", static_cast<float>(amount),
                                     "Reward", "LevelUpReward");
        }
    }
    Credit(id, rule.Type, amount);
}

void RewardManager::ScheduleSave() {
    GeneralFunctions::ActionWithDelay(*this, engine::Action<>(this, &RewardManager::SaveSpreadOut), kSaveDelay);
}

void RewardManager::SaveSpreadOut() {
    if (auto saved = engine::Services::Get<ISavedGame>()) {
        saved->ManualSaveProperties(true);
        saved->ManualSaveActiveObjectsState(true);
    }
}

IntVariable* RewardManager::PropertyVariable(PropertiesRewardType type) const {
    // A negative type turns into a very large index and fails the size check, so it gives null
    // just like a type past the end.
    const auto index = static_cast<std::size_t>(type);
    return index < _playerProperties.size() ? _playerProperties[index].Get() : nullptr;
}

int RewardManager::Property(PropertiesRewardType type) const {
    const IntVariable* property = PropertyVariable(type);
    return property ? property->RuntimeValue() : 0;
}

bool RewardManager::IsPrize(const std::vector<int>& collectableIndex) {
    // Checks the count and not the values. Further numbers are ignored: of 3, 7, 9 the callers use
    // collection 3 and collectable 7.
    if (collectableIndex.size() >= 2) return true;
    engine::Log::Warning("RewardManager: a prize needs a collection and a collectable; {} numbers given",
                         collectableIndex.size());
    return false;
}

}  // namespace game
