#pragma once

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
};

}  // namespace game
