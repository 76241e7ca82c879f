#pragma once

namespace engine {

// Where an AudioSystem sends its sound: nowhere (headless runs and tests: what plays is
// recorded), or the audio device, falling back to nowhere when none can open.
enum class AudioOutput { Null, Device };

}  // namespace engine
