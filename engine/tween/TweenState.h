#pragma once

#include "engine/core/Action.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"
#include "engine/tween/LoopType.h"

#include <cstdint>
#include <functional>

namespace engine {

// One running tween, owned by the TweenSystem. Handles (Tween) reach it by id.
struct TweenState {
    // Writes the value for an eased progress; `loop` counts the completed loops of an
    // incremental tween (always 0 otherwise).
    using Writer = std::function<void(float eased, int loop)>;

    std::uint64_t id = 0;
    // The object written to, which Tweens::Kill(target) names. The tween is its work: it
    // stops quietly from the owner's Destroy call on.
    Ref<const Object> owner;

    // Reads the start values; runs when the delay is over.
    std::function<void()> begin;
    Writer write;
    Action<> onComplete;

    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Easing::kDefault;
    // -1 loops for ever.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;
    bool paused = false;
    bool started = false;
    bool finished = false;
    // Seconds since the delay ended.
    double elapsed = 0.0;

    bool TargetLost() const;
    // Advances by `seconds`; true when the tween has just written its final value.
    bool Advance(float seconds);
    // Writes the end of the last loop (of the current one when looping for ever).
    void WriteEnd();

private:
    void Begin();
    void WriteAt(float progress, int loop);
};

}  // namespace engine
