#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Static façade over the current runtime's ResourcesModule: data files by name, the suffix
// found by the loader. Without a module installed every call logs an error and gives nothing.
class Resources {
public:
    static std::optional<std::string> LoadText(std::string_view name);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view name);
};

}  // namespace engine
