/*
 * Makes small WAV files for tests. Tone produces interleaved samples, WavBytes puts a 44-byte
 * header before them, and WriteFile stores the result. The rate and channel count given to the
 * first two must agree, as nothing compares them.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace engine::test {

// A PCM WAV file's bytes: 8-bit (unsigned) or 16-bit samples, interleaved.
inline std::string WavBytes(int rate, int channels, int bits, const std::vector<std::int16_t>& samples) {
    const int bytesPerSample = bits / 8;
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * static_cast<std::size_t>(bytesPerSample));
    std::string out;
    // Writes the lowest byte first, as WAV requires on any host: 0x1234 in two bytes becomes 34
    // 12.
    auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
    put(36 + dataSize, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate * channels * bytesPerSample), 4);
    put(static_cast<std::uint32_t>(channels * bytesPerSample), 2);
    put(static_cast<std::uint32_t>(bits), 2);
    out += "data";
    put(dataSize, 4);
    for (std::int16_t sample : samples) {
        if (bits == 8) {
            // 8-bit WAV is unsigned with silence at 128: -32768 becomes 0, 0 becomes 128 and 32767
            // becomes 255.
            put(static_cast<std::uint32_t>((sample >> 8) + 128), 1);
        } else {
            put(static_cast<std::uint16_t>(sample), 2);
        }
    }
    return out;
}

// `seconds` of a 440 Hz sine at `amplitude` of full scale, the same on every channel.
inline std::vector<std::int16_t> Tone(int rate, int channels, float seconds, float amplitude = 0.5f) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate)));
    std::vector<std::int16_t> samples;
    samples.reserve(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Scaling by 32767 keeps an amplitude of 1 within 16 bits on both sides; a larger
        // amplitude would not fit.
        const auto value = static_cast<std::int16_t>(std::lround(amplitude * 32767.0 * std::sin(2.0 * std::numbers::pi * 440.0 * t)));
        for (int c = 0; c < channels; ++c) samples.push_back(value);
    }
    return samples;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream is flushed and closed at the end of this statement, so the file can be
    // read straight after.
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace engine::test
