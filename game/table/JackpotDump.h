#pragma once

namespace game {

class DumpSections;

// The jackpot's part of the state dump, from the live manager:
//   "jackpot": counter, requirement, targetX (the target's x about its parent), direction
//              ("forward" or "backward"), resting, big, and minigame ("none", "loading",
//              "open" or "closing"). Null while no jackpot manager is live.
class JackpotDump {
public:
    static void Register(DumpSections& sections);
};

}  // namespace game
