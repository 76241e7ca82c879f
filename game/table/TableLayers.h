#pragma once

namespace game {

// The physics layers of the game scene (the prefabs name them by number).
struct TableLayers {
    static constexpr int TableSurface = 8;
    static constexpr int Coins = 9;
    static constexpr int Pusher = 10;
    static constexpr int Triggers = 11;
    static constexpr int Walls = 12;
};

}  // namespace game
