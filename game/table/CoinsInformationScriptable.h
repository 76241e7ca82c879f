#pragma once

#include "game/table/CoinInformation.h"

namespace game {

// The winnings of one kind, as a data record the player-properties component holds one of
// per ObjectType (indexed by the kind's value).
struct CoinsInformationScriptable {
    CoinInformation Data;
};

}  // namespace game
