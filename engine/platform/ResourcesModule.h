#pragma once

#include "engine/core/RuntimeModule.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's data files under one root (data/ of the repository, or --data DIR), named by
// their path below it without a suffix: "Json/DroppablesIntialization" is the file of that
// exact name if there is one, else the file in Json/ whose name before its last suffix is
// "DroppablesIntialization" (.txt, .json, anything). When several match, the first by name
// wins, with a warning. Names that could leave the root ("..", absolute paths) are refused.
class ResourcesModule final : public RuntimeModule {
public:
    explicit ResourcesModule(std::filesystem::path dataRoot);

    const std::filesystem::path& dataRoot() const { return dataRoot_; }

    // Each logs and gives nothing when the name is refused, missing or unreadable.
    std::optional<std::filesystem::path> Resolve(std::string_view name) const;
    // The file's text, without a leading UTF-8 byte order mark.
    std::optional<std::string> LoadText(std::string_view name) const;
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view name) const;

private:
    std::optional<std::string> ReadFile(std::string_view name) const;

    std::filesystem::path dataRoot_;
};

}  // namespace engine
