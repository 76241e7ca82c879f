/*
 * Answers as the IShop service between Awake and OnDestroy; a request to open the shop shows
 * nothing and is only logged and counted.
 */
#include "game/standins/ShopStandIn.h"

#include "engine/core/Services.h"
#include "engine/core/Log.h"

namespace game {

void ShopStandIn::Awake() { engine::Services::Register<IShop>(*this); }

void ShopStandIn::OnDestroy() { engine::Services::Unregister<IShop>(*this); }

void ShopStandIn::ShowShopPanelWithNavigation(ShopCurrency currency) {
    engine::Log::Info("Shop stand-in: ShowShopPanelWithNavigation({})", static_cast<int>(currency));
    ++_openCount;
}

}  // namespace game
