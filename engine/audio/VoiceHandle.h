#pragma once

#include <cstdint>

namespace engine {

// One sound started on one of the AudioSystem's voices. The generation tells this sound
// from a later one on the same voice, so a handle kept after its sound ended (or was cut
// off for a newer one) reads as not playing and stopping it does nothing.
struct VoiceHandle {
    int voice = -1;
    std::uint32_t generation = 0;

    bool IsValid() const { return voice >= 0; }
};

}  // namespace engine
