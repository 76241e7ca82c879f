#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Writes RGBA pixels (rows from the top) as a PNG file.
class PngFile {
public:
    // False with `error` set when the file cannot be written.
    static bool Write(const std::filesystem::path& path, glm::ivec2 size, const std::vector<std::uint8_t>& rgba,
                      std::string& error);
};

}  // namespace engine
