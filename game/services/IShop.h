#pragma once

#include "game/services/ShopCurrency.h"

namespace game {

// The shop as the table sees it.
class IShop {
public:
    virtual ~IShop() = default;
    // Opens the shop on the section of `currency`.
    virtual void ShowShopPanelWithNavigation(ShopCurrency currency) = 0;
};

}  // namespace game
