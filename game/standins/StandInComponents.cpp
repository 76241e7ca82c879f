#include "game/standins/StandInComponents.h"

#include "engine/prefab/ComponentRegistry.h"
#include "game/standins/CollectableInventoryStandIn.h"
#include "game/standins/DeviceServicesStandIn.h"
#include "game/standins/NotificationsStandIn.h"
#include "game/standins/ShopPurchasePopUpStandIn.h"
#include "game/standins/ShopStandIn.h"
#include "game/standins/TutorialStandIn.h"

namespace game {

void RegisterStandInComponents(engine::ComponentRegistry& registry) {
    // The strings repeat the C++ names, but the compiler does not compare the two: after a member
    // is renamed, the string keeps the old name until it is changed by hand.
    registry.Add<CollectableInventoryStandIn>("CollectableInventoryStandIn")
        .Field("_collectionSizes", &CollectableInventoryStandIn::_collectionSizes);
    registry.Add<DeviceServicesStandIn>("DeviceServicesStandIn");
    registry.Add<NotificationsStandIn>("NotificationsStandIn")
        .Field("_scheduledNotificationEvent", &NotificationsStandIn::_scheduledNotificationEvent);
    registry.Add<ShopStandIn>("ShopStandIn");
    registry.Add<ShopPurchasePopUpStandIn>("ShopPurchasePopUpStandIn");
    // The component copes with references left null: without the event it subscribes to nothing,
    // and a missing switch only gives a warning.
    registry.Add<TutorialStandIn>("TutorialStandIn")
        .Field("_onLoadingEnded", &TutorialStandIn::_onLoadingEnded)
        .Field("_jackpotEnabled", &TutorialStandIn::_jackpotEnabled)
        .Field("_shakeButtonEnabled", &TutorialStandIn::_shakeButtonEnabled)
        .Field("_powerUpShopEnabled", &TutorialStandIn::_powerUpShopEnabled)
        .Field("_adOffersEnabled", &TutorialStandIn::_adOffersEnabled);
}

}  // namespace game
