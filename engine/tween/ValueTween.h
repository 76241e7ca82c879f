#pragma once

#include "engine/tween/TweenState.h"

#include <functional>
#include <memory>
#include <utility>

namespace engine {

// A tween state that moves a value (a float or a glm vector) from what `getter` reads
// when the delay ends to `end`, writing through `setter`.
template <class T>
TweenState MakeValueTween(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration) {
    auto start = std::make_shared<T>();
    TweenState state;
    state.duration = duration;
    state.begin = [getter = std::move(getter), start] { *start = getter(); };
    state.write = [setter = std::move(setter), start, end](float eased, int loop) {
        // Incremental loops carry on by the same change from where the last loop ended.
        // Weighted this way the end of the first loop is `end` exactly.
        const float k = static_cast<float>(loop) + eased;
        setter(*start * (1.0f - k) + end * k);
    };
    return state;
}

}  // namespace engine
