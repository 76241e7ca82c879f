#pragma once

namespace game {

// The kinds of table object. The numbers are stored (saved tables, channel payloads) and
// index the per-kind winnings, so they never change.
enum class ObjectType : int {
    SilverCoin = 0,
    GoldenCoin = 1,
    XpCoin = 2,
    TrophyCoin = 3,
    PowerUpCoin = 4,
    CollectableCoin = 5,
    GiantCoin = 6,
    Collectable = 7,
};

}  // namespace game
