/*
 * Sets up and runs the player's numbers, which live in shared variables and not in this component.
 * Awake writes start values and decides whether this is a first game; after that, changes arrive
 * through listeners and events. Collected objects add experience, the experience listener runs the
 * level check, and a level-up lowers the experience again, which re-enters that check. Update
 * separately feeds the timed coin supply.
 */
#include "game/progression/PlayerPropertiesManager.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "game/foundation/AccountStatus.h"
#include "game/foundation/GeneralFunctions.h"
#include "game/foundation/ObjectType.h"
#include "game/foundation/SoundEffectType.h"
#include "game/persistence/SaveAndLoadManager.h"
#include "game/progression/Leaderboard.h"
#include "game/progression/RewardManager.h"
#include "game/services/ISavedGame.h"
#include "game/services/ServiceCalls.h"
#include "game/ui/UiManager.h"
#include "services/analytics/IAnalytics.h"
#include "services/attribution/IAttribution.h"
#include "services/gameservices/IGameServices.h"

#include <string>

namespace game {

void PlayerPropertiesManager::Awake() {
    engine::Services::Register<IPlayerProperties>(*this);
    const bool loadedFromCloud = SaveAndLoadManager::PlayerPropertiesLoadedFromCloud();
    // Start values are written before any first-time set-up, so the set-up's own values, such as
    // level 1, win where both touch the same variable.
    InitializePlayerProperties(IsPlayingForTheFirstTime() && !loadedFromCloud);
    if (initializeEveryTime) {
        InitializePlayerPropertiesForTheFirstTime();
        return;
    }
    if (!IsPlayingForTheFirstTime()) return;
    // A new install that restored a cloud save keeps what it restored.
    if (loadedFromCloud) {
        // Stored at once and not after a delay. The member stays 1, so IsPlayingForTheFirstTime
        // reads the stored flag and answers false from here on.
        StoreFirstTimeFlag();
        return;
    }
    InitializePlayerPropertiesForTheFirstTime();
}

void PlayerPropertiesManager::OnDestroy() { engine::Services::Unregister<IPlayerProperties>(*this); }

void PlayerPropertiesManager::OnEnable() {
    if (IntVariable* xp = _playerXp.Get()) xp->AddListener(engine::Action<>(this, &PlayerPropertiesManager::LevelHandler));
    if (IntGameEvent* collect = _coinCollectEvent.Get()) {
        collect->RegisterFunction(engine::Action<int>(this, &PlayerPropertiesManager::DroppableCoinReward));
    }
    if (IntGameEvent* reward = _levelUpRewardEvent.Get()) {
        reward->RegisterFunction(engine::Action<int>(this, &PlayerPropertiesManager::LevelUpReward));
    }
}

void PlayerPropertiesManager::OnDisable() {
    if (IntVariable* xp = _playerXp.Get()) {
        // Removal has to name the same object and method as the registration in OnEnable, so the
        // two lists must be changed together.
        xp->RemoveListener(engine::Action<>(this, &PlayerPropertiesManager::LevelHandler));
    }
    if (IntGameEvent* collect = _coinCollectEvent.Get()) {
        collect->RemoveFunction(engine::Action<int>(this, &PlayerPropertiesManager::DroppableCoinReward));
    }
    if (IntGameEvent* reward = _levelUpRewardEvent.Get()) {
        reward->RemoveFunction(engine::Action<int>(this, &PlayerPropertiesManager::LevelUpReward));
    }
}

void PlayerPropertiesManager::Start() {
    // Checks the experience already present at start, without waiting for its next change.
    LevelHandler();
    UpdateLeaderboard();
}

// At or above the capacity the generator is inactive, which also throws away the time gathered so
// far.
void PlayerPropertiesManager::Update() { CoinGenerator(Read(_playerCoins) < Read(_currentCoinGeneratorCapacity)); }

// Undecided in this run: a new game when the flag was never stored (or stored as 0).
// Once the first-time set-up ran, the rest of the run still counts as the first game.
bool PlayerPropertiesManager::IsPlayingForTheFirstTime() {
    if (_isPlayingForTheFirstTime == 1) return engine::Settings::GetInt(kFirstTimeKey) == 0;
    return _isPlayingForTheFirstTime == 0;
}

int PlayerPropertiesManager::SecondsUntilNextCoin() {
    // The timer is cut to whole seconds: with a cool-down of 30 and 12.7 seconds gathered, the
    // answer is 18.
    return Read(_coinGeneratorCoolDown) - static_cast<int>(_generatorTimer);
}

bool PlayerPropertiesManager::PlayerHaveCoins() { return Read(_playerCoins) > 1; }

namespace {
// Shared by the int and float lists. Entries are applied in list order, so a later entry for the
// same variable overrides an earlier one.
template <class Entry>
void GiveStartValues(const std::vector<Entry>& entries, bool firstTime) {
    for (const Entry& entry : entries) {
        if (entry.InitializeFirstTimeOnly && !firstTime) continue;
        if (auto* variable = entry.Scriptable.Get()) variable->NewValue(entry.Value);
    }
}
}  // namespace

void PlayerPropertiesManager::InitializePlayerProperties(bool firstTime) {
    GiveStartValues(_initializeDataInt, firstTime);
    GiveStartValues(_initializeDataFloat, firstTime);
}

void PlayerPropertiesManager::InitializePlayerPropertiesForTheFirstTime() {
    // The announcement is scheduled for 2 seconds and the flag for 1, so the flag is due to be
    // stored before listeners hear of the first game, although the calls stand in the other order.
    GeneralFunctions::ActionWithDelay(*this, engine::Action<>(this, &PlayerPropertiesManager::AnnounceFirstTime),
                                      kAnnounceDelay);
    GeneralFunctions::ActionWithDelay(*this, engine::Action<>(this, &PlayerPropertiesManager::StoreFirstTimeFlag),
                                      kStoreFlagDelay);
    if (BoolVariable* mute = _vibrationMute.Get()) mute->SetFalse();
    if (BoolVariable* follow = _instagramFollowRewardCompeleted.Get()) follow->SetFalse();
    if (IntVariable* level = _playerLevel.Get()) level->NewValue(1);
    if (IntVariable* shake = _shakePowerUpPower.Get()) shake->NewValue(kFirstShakePower);
    // From here IsPlayingForTheFirstTime answers true for the rest of the run, even once the
    // delayed flag has been stored.
    _isPlayingForTheFirstTime = 0;
    auto games = engine::Services::Find<services::IGameServices>();
    const bool google = engine::Settings::GetInt(kAccountStatusKey) == static_cast<int>(AccountStatus::Google);
    // Both conditions are needed: a live sign-in with the game service and a stored account choice
    // of Google. The save is delayed by 4 seconds, behind the flag and the announcement.
    if (games && games->IsAuthenticated() && google) {
        GeneralFunctions::ActionWithDelay(
            *this, engine::Action<>(this, &PlayerPropertiesManager::SaveOnlineAfterInitializing), kOnlineSaveDelay);
    }
}

void PlayerPropertiesManager::StoreFirstTimeFlag() { engine::Settings::SetInt(kFirstTimeKey, 1); }

void PlayerPropertiesManager::AnnounceFirstTime() {
    if (GameEvent* announce = _onInitializeForTheFirstTime.Get()) announce->Raise();
}

// The cloud copy itself comes with the cloud save; until then the local one is written.
void PlayerPropertiesManager::SaveOnlineAfterInitializing() {
    engine::Log::Info("PlayerPropertiesManager :: Manual online save after initializing");
    // Saving is enabled before the two manual saves are asked for.
    SaveAndLoadManager::EnableSaving();
    if (auto saved = engine::Services::Get<ISavedGame>()) {
        saved->ManualSaveProperties(false);
        saved->ManualSaveActiveObjectsState(false);
    }
}

// The coin arrives once the timer is past the cool-down, so a coin takes a little over it.
void PlayerPropertiesManager::CoinGenerator(bool isActive) {
    _generatorTimer = isActive ? _generatorTimer + engine::Time::DeltaTime() : 0.0f;
    const float coolDown = static_cast<float>(Read(_coinGeneratorCoolDown));
    // The division is guarded, so a cool-down of zero shows an empty bar.
    if (UiManager* ui = _uiManager.Get()) ui->RegeneratorBar(coolDown > 0.0f ? _generatorTimer / coolDown : 0.0f, isActive);
    // The strict comparison keeps an inactive generator, whose timer is 0, from paying a coin when
    // the cool-down is 0.
    if (_generatorTimer <= coolDown) return;
    if (IntVariable* coins = _playerCoins.Get()) coins->AddNewValue(1);
    // The excess is dropped, not carried over: with a cool-down of 10, a timer of 10.02 restarts
    // at 0. One frame therefore gives at most one coin, however long it was.
    _generatorTimer = 0.0f;
}

int PlayerPropertiesManager::LevelCapacity(int level) const {
    // Linear in the level and cut to an int. With the defaults, level 1 needs 1 / 99 * 10000 =
    // 101, level 2 needs 202 and level 99 the full 10000. The casts matter, as integer division
    // would give 0 below level 99. _maxFinalLevel must not be 1, which would make the divisor
    // zero.
    const float capacity = static_cast<float>(level) / static_cast<float>(_maxFinalLevel - 1) *
                           static_cast<float>(_maxFinalLevelXp);
    return static_cast<int>(capacity);
}

// Leaving a level lowers the experience, which runs this again at once: a gain worth
// several levels climbs them one by one, each with its own popup.
void PlayerPropertiesManager::LevelHandler() {
    const int level = Read(_playerLevel);
    if (level >= _maxFinalLevel) return;
    IntVariable* capacity = _currentLevelXpCapacity.Get();
    // The capacity is only ever raised here, so a stored value above the curve stays in force.
    if (capacity && capacity->RuntimeValue() < LevelCapacity(level)) capacity->NewValue(LevelCapacity(level));
    // Reaching the capacity exactly is enough. With the defaults, 350 experience at level 1 climbs
    // twice: 350 - 101 leaves 249 at level 2, and 249 - 202 leaves 47 at level 3, below the 303
    // needed there.
    if (capacity && Read(_playerXp) >= capacity->RuntimeValue()) LevelUp();
    if (UiManager* ui = _uiManager.Get()) ui->levelHandlerEnabled = true;
}

void PlayerPropertiesManager::LevelUp() {
    IntVariable* level = _playerLevel.Get();
    if (!level) return;
    // The level rises before the experience falls, because that fall re-enters LevelHandler, which
    // must see the new level to raise the capacity. In the other order the old capacity would be
    // tested again.
    level->AddNewValue(1);
    const std::string reached = std::to_string(level->RuntimeValue());
    if (auto analytics = engine::Services::Get<services::IAnalytics>()) analytics->DesignEvent("General:LevelUp_" + reached);
    if (auto attribution = engine::Services::Get<services::IAttribution>()) {
        attribution->CustomEvent("tmyyf", {{"current_level", reached}});
    }
    if (UiManager* ui = _uiManager.Get()) {
        RewardManager* rewards = _rewardManager.Get();
        ui->LevelUp(level->RuntimeValue(), rewards ? rewards->LevelUpRewards() : std::vector<game::LevelUpReward>());
    }
    // Kept last: it can start the next level-up before returning, so this level's reports and
    // popup request are already made. The amount taken is the capacity of the level just left.
    if (IntVariable* xp = _playerXp.Get()) xp->AddNewValue(-Read(_currentLevelXpCapacity));
}

void PlayerPropertiesManager::DroppableCoinReward(int objectType) {
    // The event carries a plain int that becomes a list index, so both ends are checked before
    // anything is credited.
    if (objectType < 0 || objectType >= static_cast<int>(_coinsInformation.size())) {
        engine::Log::Warning("PlayerPropertiesManager: no winnings for kind {}", objectType);
        return;
    }
    // A gameplay pause silences the sound only; the winnings are still credited.
    if (!_gameplayPause || !_gameplayPause->RuntimeValue()) {
        const bool prize = objectType == static_cast<int>(ObjectType::Collectable);
        ServiceCalls::PlaySound(prize ? SoundEffectType::CollectCollectable : SoundEffectType::CoinCollect);
    }
    const CoinInformation& info = _coinsInformation[static_cast<std::size_t>(objectType)].Data;
    if (IntVariable* coins = _playerCoins.Get()) coins->AddNewValue(info.AddedCoin);
    if (IntVariable* gems = _playerGems.Get()) gems->AddNewValue(info.AddedGems);
    // Experience stops once the level and the experience are both at their top. The last gain is
    // not trimmed: at the final level, 9990 plus 25 gives 10015, and later gains are skipped.
    const bool belowTop = Read(_playerLevel) < _maxFinalLevel || Read(_playerXp) < _maxFinalLevelXp;
    if (IntVariable* xp = _playerXp.Get(); xp && belowTop) xp->AddNewValue(info.AddedXp);
    // Uses the experience amount too, and keeps growing when the experience itself no longer does.
    if (IntVariable* shake = _shakePowerUpPower.Get()) shake->AddNewValue(info.AddedXp);
    if (GameEvent* spawn = _spawnRandomCoinsEvent.Get()) spawn->Raise();
}

void PlayerPropertiesManager::LevelUpReward(int factor) {
    if (RewardManager* rewards = _rewardManager.Get()) rewards->GiveLevelUpReward(factor);
}

// Submits 0 when no score variable is set.
void PlayerPropertiesManager::UpdateLeaderboard() { Leaderboard::SubmitScore(Read(_playerScore)); }

}  // namespace game
