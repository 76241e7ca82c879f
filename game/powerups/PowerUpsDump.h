#pragma once

namespace game {

class DumpSections;

// The power-ups' part of the state dump, "powerups": the running effects with what is left
// of each, the shake, the pusher's threshold, the walls' height and the jackpot's size
// (EffectsDump), merged with the manager's playing flag, ad batch, shop, starts by path and
// purchases. Null while no power-up manager lives.
class PowerUpsDump {
public:
    static void Register(DumpSections& sections);
};

}  // namespace game
