#pragma once

#include <nlohmann/json.hpp>

namespace game {

// The effects' part of the power-ups dump: the running effects with what is left of each,
// the shake's charge, and what the effects change on the table (the pusher's threshold, the
// walls' height, the jackpot's size).
class EffectsDump {
public:
    static nlohmann::ordered_json Section();
};

}  // namespace game
