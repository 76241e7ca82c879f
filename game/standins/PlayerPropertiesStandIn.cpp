/*
 * Turns a collected object into changes of the player's numbers. While the component is enabled,
 * the collect event calls DroppableCoinReward with the object's kind, which is looked up in the
 * winnings table and added to the coins, gems, xp and score. The remaining methods answer
 * questions from the settings store and the coins variable.
 */
#include "game/standins/PlayerPropertiesStandIn.h"

#include "engine/core/Services.h"
#include "engine/core/Debugger.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

#include <fmt/format.h>

namespace game {

void PlayerPropertiesStandIn::Awake() { engine::Services::Register<IPlayerProperties>(*this); }

void PlayerPropertiesStandIn::OnDestroy() { engine::Services::Unregister<IPlayerProperties>(*this); }

void PlayerPropertiesStandIn::OnEnable() {
    if (_collectEvent) {
        _collectEvent->RegisterFunction(engine::Action<int>(this, &PlayerPropertiesStandIn::DroppableCoinReward));
    }
}

void PlayerPropertiesStandIn::OnDisable() {
    if (_collectEvent) {
        _collectEvent->RemoveFunction(engine::Action<int>(this, &PlayerPropertiesStandIn::DroppableCoinReward));
    }
}

bool PlayerPropertiesStandIn::IsPlayingForTheFirstTime() { return engine::Settings::GetInt(kFirstTimeKey) == 0; }

// Answers false when no coins variable is set.
bool PlayerPropertiesStandIn::PlayerHaveCoins() { return _playerCoins && _playerCoins->RuntimeValue() > 1; }

void PlayerPropertiesStandIn::DroppableCoinReward(int objectType) {
    // The range is checked while the kind is still signed, since a negative one would become a
    // huge index after the cast below.
    if (objectType < 0 || objectType >= static_cast<int>(CoinsInformation.size())) {
        engine::Log::Warning("Player properties stand-in: no winnings for kind {}", objectType);
        return;
    }
    const CoinInformation& pay = CoinsInformation[static_cast<std::size_t>(objectType)].Data;
    engine::Debugger::Log(fmt::format("Player properties stand-in: kind {} pays {} coins, {} gems, {} xp, {} score",
                                      objectType, pay.AddedCoin, pay.AddedGems, pay.AddedXp, pay.AddedScore));
    // Each variable is optional by itself: one that is not set loses its share and the others are
    // still paid.
    if (_playerCoins) _playerCoins->AddNewValue(pay.AddedCoin);
    if (_playerGems) _playerGems->AddNewValue(pay.AddedGems);
    if (_playerXp) _playerXp->AddNewValue(pay.AddedXp);
    if (_playerScore) _playerScore->AddNewValue(pay.AddedScore);
    // Raised after the payment, so listeners see the new totals. A kind refused above does not get
    // this far.
    if (_spawnRandomCoinsEvent) _spawnRandomCoinsEvent->Raise();
}

}  // namespace game
