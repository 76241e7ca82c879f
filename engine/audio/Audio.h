#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace engine {

// Static façade over the current runtime's AudioSystem.
class Audio {
public:
    // The clip of resource `name` ("sounds/DropCoin"); empty when it is missing or cannot
    // be decoded, or (logged) when no audio system is installed.
    static Ref<AudioClip> LoadClip(std::string_view name);
};

}  // namespace engine
