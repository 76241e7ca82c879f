#pragma once

#include "game/foundation/PropertiesRewardType.h"

namespace engine {
template <class R>
class RecordFields;
}  // namespace engine

namespace game {

// An amount of one kind of player reward: a chest's content, a minigame's winning.
struct PropertiesReward {
    PropertiesRewardType Type = PropertiesRewardType::coin;
    int Amount = 0;

    bool operator==(const PropertiesReward&) const = default;
};

// Its data fields, "Type" and "Amount" (defined with the progression components).
void Describe(engine::RecordFields<PropertiesReward>& fields);

}  // namespace game
