#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The easing kinds of the usual tween library: each maps progress 0..1 to an eased
// 0..1 that starts at 0 and ends at 1 (back and elastic overshoot on the way).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

class Easing {
public:
    // What a tween uses unless told otherwise.
    static constexpr Ease kDefault = Ease::OutQuad;

    // `t` is clamped to [0, 1].
    static float Evaluate(Ease ease, float t);
    // "OutBack" and so on, as data files name them.
    static std::string_view Name(Ease ease);
    static std::optional<Ease> Parse(std::string_view name);
};

}  // namespace engine
