#include "engine/tween/TweenState.h"

#include "engine/core/Objects.h"

#include <cmath>

namespace engine {

bool TweenState::TargetLost() const {
    const Object* target = owner.Get();
    return !target || IsBeingDestroyed(*target);
}

bool TweenState::Advance(float seconds) {
    if (!started) {
        delay -= seconds;
        if (delay > 0.0f) return false;
        // What is left of the frame after the delay already counts.
        seconds = -delay;
        delay = 0.0f;
        Begin();
    }
    elapsed += seconds;
    if (duration <= 0.0f) {
        WriteEnd();
        return true;
    }
    // An endless restart or yoyo only needs the time within its last pair of loops; this
    // keeps the loop count small and the time precise however long it runs.
    if (loops < 0 && loopType != LoopType::Incremental) elapsed = std::fmod(elapsed, 2.0 * duration);
    const auto loop = static_cast<int>(std::floor(elapsed / duration));
    if (loops >= 0 && loop >= loops) {
        WriteEnd();
        return true;
    }
    WriteAt(static_cast<float>((elapsed - loop * static_cast<double>(duration)) / duration), loop);
    return false;
}

void TweenState::WriteEnd() {
    if (!started) Begin();
    if (loops >= 0) {
        WriteAt(1.0f, loops - 1);
        return;
    }
    const int loop = duration > 0.0f ? static_cast<int>(std::floor(elapsed / duration)) : 0;
    WriteAt(1.0f, loop);
}

void TweenState::Begin() {
    started = true;
    if (begin) begin();
}

void TweenState::WriteAt(float progress, int loop) {
    const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    const float eased = Easing::Evaluate(ease, backwards ? 1.0f - progress : progress);
    write(eased, loopType == LoopType::Incremental ? loop : 0);
}

}  // namespace engine
