#pragma once

#include <string>

namespace engine {

// One thing the null backend was asked to do, as tests and headless runs read it.
struct AudioRecord {
    enum class Kind {
        Start,   // a clip began on a voice
        Stop,    // a playing voice was stopped (not: a clip that came to its end)
        Volume,  // a playing voice's volume or mute changed
    };

    Kind kind = Kind::Start;
    std::string clip;
    // The path of the source's object ("Sound/Music").
    std::string source;
    bool oneShot = false;
    bool loop = false;
    // 0..1, before mute.
    float volume = 1.0f;
    bool muted = false;
};

}  // namespace engine
