#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

struct TextCacheStats {
    std::uint64_t hits = 0;
    std::uint64_t misses = 0;
    std::size_t evictions = 0;
    std::size_t entries = 0;
    std::size_t bytes = 0;  // the entries' cost: bitmap bytes plus a fixed overhead each

    double hitRatio() const {
        const std::uint64_t draws = hits + misses;
        return draws == 0 ? 0.0 : static_cast<double>(hits) / static_cast<double>(draws);
    }
};

}  // namespace engine
