#pragma once

namespace game {
class DumpSections;
}

namespace game::Rozerov {

// The board's part of the state dump, "rozerov" (null unless the board is loaded): its
// state ("waiting", "falling", "ended"), the launcher's normalized x, the ball, the rounds,
// this ball's prizes, the chest targets' points, the winnings, the chest score and tier,
// what ended the last turn ("none", "chest", "end", "guard") and the end popup (null
// while hidden). Reward kinds are named as PropertiesRewardType's members.
class RozerovDump {
public:
    static void Register(DumpSections& sections);
};

}  // namespace game::Rozerov
