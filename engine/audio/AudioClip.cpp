/*
 * Derives a clip's length from its interleaved samples: 88200 samples over 2 channels are 44100
 * frames, which last 1 second.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioFormat.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples)
    : Object(std::move(name)), samples_(std::move(samples)) {}

std::size_t AudioClip::frames() const { return samples_.size() / AudioFormat::kChannels; }

float AudioClip::length() const { return static_cast<float>(frames()) / AudioFormat::kSampleRate; }

}  // namespace engine
