#include "game/standins/StandInComponents.h"

#include "engine/prefab/ComponentRegistry.h"
#include "game/standins/AdsStandIn.h"
#include "game/standins/DeviceServicesStandIn.h"
#include "game/standins/LoadingSequenceStandIn.h"
#include "game/standins/NetworkClockStandIn.h"
#include "game/standins/PlayerPropertiesStandIn.h"
#include "game/standins/SavedGameStandIn.h"
#include "game/standins/ShopStandIn.h"
#include "game/standins/SpecialAdOffersStandIn.h"

namespace game {

void Describe(engine::RecordFields<CoinInformation>& fields) {
    fields.Field("AddedCoin", &CoinInformation::AddedCoin)
        .Field("AddedGems", &CoinInformation::AddedGems)
        .Field("AddedXp", &CoinInformation::AddedXp)
        .Field("AddedScore", &CoinInformation::AddedScore);
}

void Describe(engine::RecordFields<CoinsInformationScriptable>& fields) {
    fields.Field("Data", &CoinsInformationScriptable::Data);
}

void RegisterStandInComponents(engine::ComponentRegistry& registry) {
    registry.Add<AdsStandIn>("AdsStandIn");
    registry.Add<DeviceServicesStandIn>("DeviceServicesStandIn");
    registry.Add<NetworkClockStandIn>("NetworkClockStandIn");
    registry.Add<SavedGameStandIn>("SavedGameStandIn");
    registry.Add<ShopStandIn>("ShopStandIn");
    registry.Add<SpecialAdOffersStandIn>("SpecialAdOffersStandIn")
        .Field("_defaultValueForCoinOffer", &SpecialAdOffersStandIn::_defaultValueForCoinOffer, engine::AtLeast(0));
    registry.Add<LoadingSequenceStandIn>("LoadingSequenceStandIn")
        .Field("_onCreatePools", &LoadingSequenceStandIn::_onCreatePools)
        .Field("_loadingEnded", &LoadingSequenceStandIn::_loadingEnded);
    registry.Add<PlayerPropertiesStandIn>("PlayerPropertiesStandIn")
        .Field("_playerCoins", &PlayerPropertiesStandIn::_playerCoins)
        .Field("_playerGems", &PlayerPropertiesStandIn::_playerGems)
        .Field("_playerXp", &PlayerPropertiesStandIn::_playerXp)
        .Field("_playerScore", &PlayerPropertiesStandIn::_playerScore)
        .Field("_collectEvent", &PlayerPropertiesStandIn::_collectEvent)
        .Field("_spawnRandomCoinsEvent", &PlayerPropertiesStandIn::_spawnRandomCoinsEvent)
        .Field("CoinsInformation", &PlayerPropertiesStandIn::CoinsInformation)
        .Field("initializeEveryTime", &PlayerPropertiesStandIn::initializeEveryTime)
        .Field("_coinGeneratorCoolDown", &PlayerPropertiesStandIn::_coinGeneratorCoolDown, engine::AtLeast(0));
}

}  // namespace game
