#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "game/foundation/SoundEffectType.h"

#include <vector>

namespace game {

// One cue's clips; a cue with several variants plays them in rotation.
struct AudioPool {
    SoundEffectType Tag = SoundEffectType::LogoType;
    std::vector<engine::Ref<engine::AudioClip>> Clips;
};

}  // namespace game
