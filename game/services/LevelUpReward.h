#pragma once

#include "game/foundation/PropertiesRewardType.h"

#include <cmath>
#include <limits>

namespace game {

// One rule of the level-up rewards: it applies at StartLevel and every EveryLevel levels
// after it, and is worth BaseValue + AddedValuePerLevel × level.
struct LevelUpReward {
    PropertiesRewardType Type = PropertiesRewardType::coin;
    float BaseValue = 0.0f;
    float AddedValuePerLevel = 0.0f;
    int EveryLevel = 1;
    int StartLevel = 0;

    // A rule with no period applies nowhere (the loader keeps data from giving one).
    bool AppliesAt(int level) const {
        if (EveryLevel < 1 || level < StartLevel) return false;
        return (level - StartLevel) % EveryLevel == 0;
    }

    // What the player is credited: the factor times the whole part of the rule's worth,
    // computed in single precision; a worth beyond the int range stops at its edge.
    int Amount(int level, int factor) const {
        const float worth = std::trunc(BaseValue + AddedValuePerLevel * static_cast<float>(level));
        return Saturate(static_cast<double>(worth) * factor);
    }

    // The card's figure: each part times the factor, truncated on its own (so at fractional
    // values it may differ by one from the amount).
    int ShownAmount(int level, int factor) const {
        const double base = std::trunc(BaseValue * static_cast<float>(factor));
        const double perLevel = std::trunc(AddedValuePerLevel * static_cast<float>(level) * static_cast<float>(factor));
        return Saturate(base + perLevel);
    }

private:
    static int Saturate(double value) {
        constexpr double kLowest = std::numeric_limits<int>::min();
        constexpr double kHighest = std::numeric_limits<int>::max();
        if (!(value > kLowest)) return std::numeric_limits<int>::min();
        if (!(value < kHighest)) return std::numeric_limits<int>::max();
        return static_cast<int>(value);
    }
};

}  // namespace game
