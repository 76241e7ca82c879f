#pragma once

namespace game {

// How the player entered the game; stored as an int.
enum class AccountStatus : int {
    None = 0,
    Guest = 1,
    Google = 2,
};

}  // namespace game
