#pragma once

#include "game/foundation/ObjectType.h"

namespace game {

// One entry of the weighted kind table: a kind and its relative weight.
struct CoinDropChance {
    // Weights are capped so that a table's sum of them always fits an int.
    static constexpr int kMaxChance = 1'000'000;

    ObjectType Type = ObjectType::SilverCoin;
    int Chance = 0;
};

}  // namespace game
