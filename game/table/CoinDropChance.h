#pragma once

#include "game/foundation/ObjectType.h"

namespace game {

// One entry of the weighted kind table: a kind and its relative weight.
struct CoinDropChance {
    ObjectType Type = ObjectType::SilverCoin;
    int Chance = 0;
};

}  // namespace game
