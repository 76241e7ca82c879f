#include "game/table/standins/ShopStandIn.h"

#include "engine/core/Log.h"

namespace game {

void ShopStandIn::ShowShopPanelWithNavigation(int currency) {
    engine::Log::Info("Shop stand-in: ShowShopPanelWithNavigation({})", currency);
    ++_openCount;
}

}  // namespace game
