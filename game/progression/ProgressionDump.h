#pragma once

#include <nlohmann/json.hpp>

namespace game {

// The "progression" section of the state dump: the player's level and experience, the
// level curve, the coins and their generator, and the rewards on their way to a counter.
// Null while the game scene holds no player-properties component.
class ProgressionDump {
public:
    static nlohmann::ordered_json Section();
};

}  // namespace game
