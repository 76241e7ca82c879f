#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace engine {

// Hashes a name given as any kind of text, so a table keyed by std::string is searched with
// the names data gives without making a string of each.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

}  // namespace engine
