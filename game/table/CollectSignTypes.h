#pragma once

namespace game {

// The slots of the collect signs, in the order the signs are configured.
enum class CollectSignTypes : int {
    OneCoin = 0,
    TwoCoin = 1,
    ThreeCoin = 2,
    CoinAttack = 3,
    XpCoin = 4,
    PowerUpCoin = 5,
    CollectableCollect = 6,
    Collectable = 7,
};

inline constexpr int kCollectSignTypeCount = 8;

}  // namespace game
