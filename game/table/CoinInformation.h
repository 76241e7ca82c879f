#pragma once

#include <cstdint>

namespace game {

// What winning one object of a kind pays.
struct CoinInformation {
    std::int32_t AddedCoin = 0;
    std::int32_t AddedGems = 0;
    std::int32_t AddedXp = 0;
    std::int32_t AddedScore = 0;
};

}  // namespace game
