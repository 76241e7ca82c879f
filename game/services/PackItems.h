#pragma once

#include "game/services/ShopCurrency.h"

namespace game {

// A price: an amount of one currency.
struct PackItems {
    ShopCurrency ItemType = ShopCurrency::Coin;
    int Amount = 0;

    bool operator==(const PackItems&) const = default;
};

}  // namespace game
