#include "game/standins/StandInComponents.h"

#include "engine/prefab/ComponentRegistry.h"
#include "game/standins/AdsStandIn.h"
#include "game/standins/CollectableInventoryStandIn.h"
#include "game/standins/DeviceServicesStandIn.h"
#include "game/standins/PowerUpsStandIn.h"
#include "game/standins/ShopStandIn.h"
#include "game/standins/SpecialAdOffersStandIn.h"

namespace game {

void RegisterStandInComponents(engine::ComponentRegistry& registry) {
    registry.Add<AdsStandIn>("AdsStandIn");
    registry.Add<CollectableInventoryStandIn>("CollectableInventoryStandIn")
        .Field("_collectionSizes", &CollectableInventoryStandIn::_collectionSizes);
    registry.Add<PowerUpsStandIn>("PowerUpsStandIn");
    registry.Add<DeviceServicesStandIn>("DeviceServicesStandIn");
    registry.Add<ShopStandIn>("ShopStandIn");
    registry.Add<SpecialAdOffersStandIn>("SpecialAdOffersStandIn")
        .Field("_defaultValueForCoinOffer", &SpecialAdOffersStandIn::_defaultValueForCoinOffer, engine::AtLeast(0));
}

}  // namespace game
