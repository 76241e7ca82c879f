#pragma once

namespace game {

// The shop's sections by what is paid with (the numbers are the shop's own).
enum class ShopCurrency : int {
    RealMoney = 0,
    Coin = 1,
    Gem = 2,
};

}  // namespace game
