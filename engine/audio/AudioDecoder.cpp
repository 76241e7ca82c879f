#include "engine/audio/AudioDecoder.h"

#include "engine/audio/AudioFormat.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {
namespace {
struct WavDeleter {
    void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }
}  // namespace

std::vector<std::int16_t> AudioDecoder::DecodeWav(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) throw std::runtime_error("the file is empty");
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) throw std::runtime_error("the file is too large");
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) Fail("could not read the bytes");

    SDL_AudioSpec spec{};
    Uint8* raw = nullptr;
    Uint32 rawLength = 0;
    // Closes `source` whether or not it loads.
    if (!SDL_LoadWAV_RW(source, 1, &spec, &raw, &rawLength)) Fail("not a WAV file SDL can read");
    const std::unique_ptr<Uint8, WavDeleter> wav(raw);
    if (rawLength == 0) throw std::runtime_error("the file holds no sound");

    // A whole-buffer conversion: unlike a stream it keeps every frame and adds no delay.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, AudioFormat::kChannels,
                          AudioFormat::kSampleRate) < 0) {
        Fail("no conversion to the mixing format");
    }
    const std::size_t workLength = static_cast<std::size_t>(rawLength) * static_cast<std::size_t>(std::max(cvt.len_mult, 1));
    // SDL counts the converted bytes in an int.
    if (workLength > static_cast<std::size_t>(INT_MAX)) throw std::runtime_error("the sound is too long");
    std::vector<Uint8> work(workLength);
    std::copy_n(wav.get(), rawLength, work.begin());
    cvt.buf = work.data();
    cvt.len = static_cast<int>(rawLength);
    if (SDL_ConvertAudio(&cvt) != 0) Fail("conversion failed");
    std::vector<std::int16_t> samples(static_cast<std::size_t>(cvt.len_cvt) / sizeof(std::int16_t));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(std::int16_t));
    // Whole frames only: the mixer reads a frame of every channel at a time.
    samples.resize(samples.size() - samples.size() % AudioFormat::kChannels);
    if (samples.empty()) throw std::runtime_error("the file holds no sound");
    return samples;
}

}  // namespace engine
