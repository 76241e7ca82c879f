#include "game/standins/StandInComponents.h"

#include "engine/prefab/ComponentRegistry.h"
#include "game/standins/AdsStandIn.h"
#include "game/standins/ChestsStandIn.h"
#include "game/standins/CollectableInventoryStandIn.h"
#include "game/standins/DeviceServicesStandIn.h"
#include "game/standins/ShopPurchasePopUpStandIn.h"
#include "game/standins/ShopStandIn.h"
#include "game/standins/SpecialAdOffersStandIn.h"
#include "game/standins/TutorialStandIn.h"

namespace game {

// The chest tiers the stand-in reads (found by the loader through ADL).
void Describe(engine::RecordFields<ChestInformation>& fields) {
    fields.Field("Icon", &ChestInformation::Icon)
        .Field("Rewards", &ChestInformation::Rewards)
        .Field("ScoreNeededToUnlock", &ChestInformation::ScoreNeededToUnlock, engine::AtLeast(0));
}

void RegisterStandInComponents(engine::ComponentRegistry& registry) {
    registry.Add<AdsStandIn>("AdsStandIn");
    registry.Add<CollectableInventoryStandIn>("CollectableInventoryStandIn")
        .Field("_collectionSizes", &CollectableInventoryStandIn::_collectionSizes);
    registry.Add<DeviceServicesStandIn>("DeviceServicesStandIn");
    registry.Add<ShopStandIn>("ShopStandIn");
    registry.Add<ShopPurchasePopUpStandIn>("ShopPurchasePopUpStandIn");
    registry.Add<SpecialAdOffersStandIn>("SpecialAdOffersStandIn")
        .Field("_defaultValueForCoinOffer", &SpecialAdOffersStandIn::_defaultValueForCoinOffer, engine::AtLeast(0));
    registry.Add<ChestsStandIn>("ChestsStandIn").Field("_chests", &ChestsStandIn::_chests);
    registry.Add<TutorialStandIn>("TutorialStandIn")
        .Field("_onLoadingEnded", &TutorialStandIn::_onLoadingEnded)
        .Field("_jackpotEnabled", &TutorialStandIn::_jackpotEnabled)
        .Field("_shakeButtonEnabled", &TutorialStandIn::_shakeButtonEnabled)
        .Field("_powerUpShopEnabled", &TutorialStandIn::_powerUpShopEnabled)
        .Field("_adOffersEnabled", &TutorialStandIn::_adOffersEnabled);
}

}  // namespace game
