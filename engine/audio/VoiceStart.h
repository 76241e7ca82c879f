#pragma once

#include <string_view>

namespace engine {

// How a backend is to play a clip on a voice.
struct VoiceStart {
    // The path of the source's object, for the record.
    std::string_view source;
    bool oneShot = false;
    bool loop = false;
    // 0..1, before mute.
    float volume = 1.0f;
    bool muted = false;
};

}  // namespace engine
