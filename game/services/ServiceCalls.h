#pragma once

#include "game/foundation/BoolVariable.h"
#include "game/foundation/DateTime.h"
#include "game/foundation/SoundEffectType.h"

namespace game {

// The calls many places make of a service, with what they do when it is missing (the
// registry has already said so in the log).
class ServiceCalls {
public:
    // Plays a cue on the sound service's player 0; nothing without one.
    static void PlaySound(SoundEffectType cue);
    // "Now" from the network clock; the device clock without one.
    static DateTime Now();
    // Starts the game again from the loading scene: the table and the player's numbers are
    // saved at once and the gameplay pause is lifted (when given) first. The caller says in
    // the log why it has no pause to lift.
    static void RestartTheGame(BoolVariable* gamePlayPause);
};

}  // namespace game
