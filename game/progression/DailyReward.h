#pragma once

#include "game/progression/DailyRewardType.h"

namespace engine {
template <class R>
class RecordFields;
}  // namespace engine

namespace game {

// One entry of the daily pool: a kind and, for gems and coins, how many.
struct DailyReward {
    int Value = 1;
    DailyRewardType Type = DailyRewardType::coins;

    bool operator==(const DailyReward&) const = default;
};

// Its data fields, "Value" and "Type" (defined with the progression components).
void Describe(engine::RecordFields<DailyReward>& fields);

}  // namespace game
