#pragma once

namespace engine {
class RtlText;
}  // namespace engine

namespace game {

class CustomAnimations {
public:
    // After `delay` seconds (real time), scales the label up to `scale` over half of
    // `time` with an out-back ease, holds, and scales back to 1 over a third of `time`.
    // Stops quietly if the label is destroyed meanwhile.
    static void TextPopAnimation(engine::RtlText& target, float scale, float time, float delay);
};

}  // namespace game
