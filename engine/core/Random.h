#pragma once

#include <cstdint>

namespace engine {

// Static façade over the current runtime's seeded generator.
class Random {
public:
    static void InitState(std::uint32_t seed);
    // Uniform in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Uniform over the closed range between the two bounds, whichever is larger.
    static float Range(float min, float max);
    // Uniform in [0, 1].
    static float Value();
};

}  // namespace engine
