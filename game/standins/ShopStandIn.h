#pragma once

#include "game/table/IShop.h"

namespace game {

// Until the shop exists: logs where it was asked to open.
class ShopStandIn final : public engine::ComponentOf<ShopStandIn, IShop> {
public:
    void ShowShopPanelWithNavigation(int currency) override;

    int OpenCount() const { return _openCount; }

private:
    int _openCount = 0;
};

}  // namespace game
