#pragma once

#include "game/foundation/DumpSections.h"

#include <nlohmann/json.hpp>

namespace game {

// The "rewards" section of the state dump: the offline reward (stored date, the amount
// computed, where its popup stands, the recharge notification, speed and cap), the daily
// reward (stored date, whether it was claimed within the day, the day's set, the reward
// shown, the power-up, re-rolls left, the panel), the open chest and the notifications asked
// for. Null while the game scene holds no reward manager.
class RewardsDump {
public:
    static nlohmann::ordered_json Section(const DumpSections::Section& notifications);
    // `notifications` gives the list of requests the notification service kept.
    static void Register(DumpSections& sections, DumpSections::Section notifications);
};

}  // namespace game
