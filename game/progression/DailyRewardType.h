#pragma once

namespace game {

// What a daily reward gives.
enum class DailyRewardType : int {
    gems = 0,
    coins = 1,
    fillShake = 2,
    collectable = 3,
    RandomPowerup = 4,
};

// The number of kinds, for the views and keys held one per kind.
inline constexpr int kDailyRewardTypeCount = 5;

}  // namespace game
