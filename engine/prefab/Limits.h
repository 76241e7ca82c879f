#pragma once

#include "engine/prefab/LoadContext.h"

#include <glm/glm.hpp>

#include <limits>
#include <type_traits>

namespace engine {

// The range a configured number must lie in. A value read from data outside it is a
// warning naming the file and field, and the nearest valid value is used.
template <class V>
struct Limits {
    V min;
    V max;
};

template <class V>
Limits<V> AtLeast(V min) {
    return {min, std::numeric_limits<V>::max()};
}

namespace detail {
template <class V>
    requires std::is_arithmetic_v<V>
void Clamp(V& value, const Limits<V>& limits, const LoadContext& context) {
    if (value < limits.min) {
        context.Warn("{} is below {}; {} is used", value, limits.min, limits.min);
        value = limits.min;
    } else if (value > limits.max) {
        context.Warn("{} is above {}; {} is used", value, limits.max, limits.max);
        value = limits.max;
    }
}

// A vector is checked axis by axis (a size, say, with no negative side).
template <glm::length_t N>
void Clamp(glm::vec<N, float, glm::defaultp>& value, const Limits<float>& limits, const LoadContext& context) {
    for (glm::length_t i = 0; i < N; ++i) Clamp(value[i], limits, context);
}
}  // namespace detail

}  // namespace engine
