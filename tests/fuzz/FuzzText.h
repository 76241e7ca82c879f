#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A property that must hold for every input: a failure stops the fuzzer with this input.
inline void Check(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace fuzz
