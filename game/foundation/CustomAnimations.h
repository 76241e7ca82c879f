#pragma once

namespace engine {
class RtlText;
}  // namespace engine

namespace game {

class CustomAnimations {
public:
    // After `delay` seconds (real time), scales the label up to `scale` over half of
    // `time` with an out-back ease, holds, and scales back to 1 over a third of `time`.
    // The pop belongs to the label: destroying it (or its object) stops the pop from the
    // Destroy call on; deactivating it does not.
    static void TextPopAnimation(engine::RtlText& target, float scale, float time, float delay);
};

}  // namespace game
