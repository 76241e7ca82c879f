#pragma once

namespace game {

// The six power-ups; the number travels on the power-up collect channel.
enum class PowerUpType : int {
    Shake = 0,
    LongDozer = 1,
    SideWalls = 2,
    GiantCoin = 3,
    CoinShower = 4,
    CoinTower = 5,
};

}  // namespace game
