#pragma once

namespace engine {

// The one sample layout every decoded clip is kept in and the device is opened with, so a
// clip plays as it is, without a conversion per play: signed 16-bit samples in the
// machine's byte order, two channels interleaved, 44100 frames a second.
struct AudioFormat {
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
};

}  // namespace engine
