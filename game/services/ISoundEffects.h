#pragma once

#include "game/foundation/SoundEffectType.h"

namespace game {

// The sound manager's one way of playing a cue (always on player 0).
class ISoundEffects {
public:
    virtual ~ISoundEffects() = default;
    virtual void PlaySoundEffect(SoundEffectType soundEffect) = 0;
};

}  // namespace game
