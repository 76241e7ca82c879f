#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Turns a sound file's bytes into AudioFormat samples. It needs no audio device, so clips
// decode the same in headless runs, in tests and in a window.
class AudioDecoder {
public:
    // The interleaved samples of a WAV file (any PCM or float layout, any rate, mono or
    // stereo). Throws std::runtime_error saying why when the bytes are not a usable sound.
    static std::vector<std::int16_t> DecodeWav(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
