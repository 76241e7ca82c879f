#include "engine/core/Random.h"

#include "engine/core/Runtime.h"

#include <algorithm>
#include <random>

namespace engine {

void Random::InitState(std::uint32_t seed) { Runtime::Current().random().seed(seed); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> distribution(min, maxExclusive - 1);
    return distribution(Runtime::Current().random());
}

float Random::Range(float min, float max) {
    float low = std::min(min, max);
    float high = std::max(min, max);
    if (low == high) return low;
    // The closed range: draw on the real line and clamp the rare rounding above `high`.
    std::uniform_real_distribution<double> distribution(low, std::nextafter(static_cast<double>(high), 1e300));
    return std::clamp(static_cast<float>(distribution(Runtime::Current().random())), low, high);
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace engine
