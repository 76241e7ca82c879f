#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/IntGameEvent.h"
#include "game/foundation/IntVariable.h"
#include "game/progression/InitializeData.h"
#include "game/services/IPlayerProperties.h"
#include "game/table/CoinsInformationScriptable.h"

#include <vector>

namespace game {

class RewardManager;
class UiManager;

// Owns the player's running numbers (kept in variable assets, which the interface, the
// saver and the rewards read and write): gives them their start values, credits what is
// won off the front of the table, turns experience into levels, refills the coin supply
// over time and hands the level-up reward to the reward manager.
//
// The IPlayerProperties service while it lives.
class PlayerPropertiesManager final : public engine::ComponentOf<PlayerPropertiesManager>, public IPlayerProperties {
public:
    static constexpr const char* kFirstTimeKey = "FirstTimePlaying";
    // The player's sign-in choice, an AccountStatus, kept by the start-up.
    static constexpr const char* kAccountStatusKey = "PlayerAccountStatus";
    static constexpr int kFirstShakePower = 40;
    // Seconds after a first-time set-up: the flag is stored, the set-up is announced, the
    // signed-in player's first game goes to the cloud.
    static constexpr float kStoreFlagDelay = 1.0f;
    static constexpr float kAnnounceDelay = 2.0f;
    static constexpr float kOnlineSaveDelay = 4.0f;

    engine::Ref<BoolVariable> _gameplayPause;
    std::vector<InitializeDataInt> _initializeDataInt;
    std::vector<InitializeDataFloat> _initializeDataFloat;
    engine::Ref<IntVariable> _playerCoins;
    engine::Ref<IntVariable> _currentCoinGeneratorCapacity;
    engine::Ref<IntVariable> _playerLevel;
    engine::Ref<IntVariable> _playerXp;
    engine::Ref<IntVariable> _currentLevelXpCapacity;
    engine::Ref<IntVariable> _playerScore;
    engine::Ref<IntVariable> _playerGems;
    // Seconds per generated coin.
    engine::Ref<IntVariable> _coinGeneratorCoolDown;
    engine::Ref<IntVariable> _shakePowerUpPower;
    engine::Ref<BoolVariable> _vibrationMute;
    engine::Ref<BoolVariable> _instagramFollowRewardCompeleted;
    engine::Ref<GameEvent> _onInitializeForTheFirstTime;
    // Indexed by ObjectType.
    std::vector<CoinsInformationScriptable> _coinsInformation;
    engine::Ref<IntGameEvent> _levelUpRewardEvent;
    engine::Ref<GameEvent> _spawnRandomCoinsEvent;
    engine::Ref<IntGameEvent> _coinCollectEvent;
    engine::Ref<UiManager> _uiManager;
    engine::Ref<RewardManager> _rewardManager;
    // The top of the level curve: the capacity reaches _maxFinalLevelXp at level
    // _maxFinalLevel - 1, and _maxFinalLevel is the last level.
    int _maxFinalLevelXp = 10000;
    int _maxFinalLevel = 100;
    // Developer switch: the first-time set-up runs on every start.
    bool initializeEveryTime = false;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    bool IsPlayingForTheFirstTime() override;
    bool InitializeEveryTime() override { return initializeEveryTime; }
    int SecondsUntilNextCoin() override;
    bool PlayerHaveCoins() override;

    void InitializePlayerProperties(bool firstTime);
    void InitializePlayerPropertiesForTheFirstTime();
    // One frame of the coin generator.
    void CoinGenerator(bool isActive);
    void LevelHandler();
    void DroppableCoinReward(int objectType);
    void LevelUpReward(int factor);
    void UpdateLeaderboard();

    // The experience needed to leave `level` on the curve.
    int LevelCapacity(int level) const;
    float GeneratorTimer() const { return _generatorTimer; }

private:
    void StoreFirstTimeFlag();
    void AnnounceFirstTime();
    void SaveOnlineAfterInitializing();
    void LevelUp();
    int Read(const engine::Ref<IntVariable>& variable) const { return variable ? variable->RuntimeValue() : 0; }

    // Seconds gathered towards the next coin; a restart begins from 0.
    float _generatorTimer = 0.0f;
    // 1 while not yet decided in this run; 0 once the first-time set-up ran.
    int _isPlayingForTheFirstTime = 1;
};

}  // namespace game
