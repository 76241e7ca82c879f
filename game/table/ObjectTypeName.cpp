/*
 * Looks a kind's number up in a fixed table of names, so the names have to stay in the order of
 * the enum's values.
 */
#include "game/table/ObjectTypeName.h"

#include <array>

namespace game {

std::string ObjectTypeName(ObjectType type) {
    static constexpr std::array<const char*, 8> kNames{"SilverCoin",      "GoldenCoin", "XpCoin",     "TrophyCoin",
                                                       "PowerUpCoin",     "CollectableCoin", "GiantCoin", "Collectable"};
    const int index = static_cast<int>(type);
    // The eight names cover 0 to 7; 8 comes back as "8" and -1 as "-1".
    if (index < 0 || index >= static_cast<int>(kNames.size())) return std::to_string(index);
    return kNames[static_cast<std::size_t>(index)];
}

}  // namespace game
