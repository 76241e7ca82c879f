#pragma once

namespace game {

// The kinds of player reward. Arrays of the player's numbers in reward code are indexed
// by this value.
enum class PropertiesRewardType : int {
    coin = 0,
    gems = 1,
    xp = 2,
    shakePower = 3,
    collectable = 4,
    Score = 5,
};

}  // namespace game
