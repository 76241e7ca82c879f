#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/IntGameEvent.h"
#include "game/foundation/IntVariable.h"
#include "game/table/CoinsInformationScriptable.h"
#include "game/services/IPlayerProperties.h"

#include <vector>

namespace game {

// Until the player-properties component exists: answers the table's questions from the
// store and the coins variable, and pays each win from the per-kind winnings (logged in
// development builds), then lets the table try a random coin, so that a headless game
// keeps playing.
class PlayerPropertiesStandIn final : public engine::ComponentOf<PlayerPropertiesStandIn>, public IPlayerProperties {
public:
    // The PlayerProperties service while it lives.
    void Awake() override;
    void OnDestroy() override;

    static constexpr const char* kFirstTimeKey = "FirstTimePlaying";

    engine::Ref<IntVariable> _playerCoins;
    engine::Ref<IntVariable> _playerGems;
    engine::Ref<IntVariable> _playerXp;
    engine::Ref<IntVariable> _playerScore;
    engine::Ref<IntGameEvent> _collectEvent;
    engine::Ref<GameEvent> _spawnRandomCoinsEvent;
    // Indexed by ObjectType.
    std::vector<CoinsInformationScriptable> CoinsInformation;
    bool initializeEveryTime = false;
    int _coinGeneratorCoolDown = 60;  // seconds

    void OnEnable() override;
    void OnDisable() override;

    bool IsPlayingForTheFirstTime() override;
    bool InitializeEveryTime() override { return initializeEveryTime; }
    int SecondsUntilNextCoin() override { return _coinGeneratorCoolDown; }
    bool PlayerHaveCoins() override;

    void DroppableCoinReward(int objectType);
};

}  // namespace game
