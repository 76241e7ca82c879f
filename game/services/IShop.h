#pragma once

#include "engine/core/Component.h"

namespace game {

// The shop as the table sees it.
class IShop : public engine::Component {
public:
    // `currency`: 1 coins, 2 gems (the shop's sections).
    virtual void ShowShopPanelWithNavigation(int currency) = 0;
};

}  // namespace game
