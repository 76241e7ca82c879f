#pragma once

#include "engine/core/Object.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A decoded sound, named by its resource name ("sounds/DropCoin"). The AudioSystem decodes
// each clip once and owns it for the rest of the run; sources hold Ref<AudioClip>.
class AudioClip final : public Object {
public:
    // `samples` are interleaved in AudioFormat.
    AudioClip(std::string name, std::vector<std::int16_t> samples);

    const std::vector<std::int16_t>& samples() const { return samples_; }
    std::size_t frames() const;
    // Seconds.
    float length() const;

private:
    std::vector<std::int16_t> samples_;
};

}  // namespace engine
