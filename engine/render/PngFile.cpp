/*
 * Checks that the buffer holds exactly four bytes a pixel, then has stb_image_write encode it.
 */
#include "engine/render/PngFile.h"

#include <stb_image_write.h>

namespace engine {

bool PngFile::Write(const std::filesystem::path& path, glm::ivec2 size, const std::vector<std::uint8_t>& rgba,
                    std::string& error) {
    // Widening before the multiplication keeps a large frame's byte count from overflowing int.
    if (size.x <= 0 || size.y <= 0 || rgba.size() != static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4) {
        error = "there is no frame to save";
        return false;
    }
    if (!stbi_write_png(path.c_str(), size.x, size.y, 4, rgba.data(), size.x * 4)) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace engine
