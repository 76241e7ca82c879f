#pragma once

#include "engine/core/Action.h"
#include "engine/tween/Easing.h"
#include "engine/tween/LoopType.h"

#include <concepts>
#include <cstdint>
#include <utility>

namespace engine {

struct TweenState;

// A handle to a tween of the current runtime's TweenSystem. It holds only the id, so it
// may be kept and called after the tween has ended, was never made or lost its target (a
// tween ends with the object it writes to): every call then does nothing and IsActive() is
// false. The setters return the handle for chaining and are meant for the frame that made
// the tween; delay changes once the delay is over are ignored.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::uint64_t id) : id_(id) {}

    std::uint64_t id() const { return id_; }

    Tween& SetEase(Ease ease);
    // Seconds before the tween starts; it reads its start value when the delay is over.
    Tween& SetDelay(float seconds);
    // `count` plays in all; -1 (any negative) loops for ever, 0 counts as 1.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Runs once, after the final value is written. A tween killed without completing, or
    // whose target was destroyed, never runs it. Replaces an earlier completion action.
    Tween& OnComplete(Action<> action);
    template <class F>
        requires std::invocable<F&>
    Tween& OnComplete(F&& function) {
        return OnComplete(Action<>::Of(std::forward<F>(function)));
    }
    // Real time instead of game time: the time scale (a pause at 0) does not hold it.
    Tween& SetUpdate(bool ignoreTimeScale);

    // Stops the tween; with `complete`, first writes its final value and runs its
    // completion action.
    void Kill(bool complete = false);
    bool IsActive() const;
    bool IsPlaying() const;
    void Pause();
    void Play();

private:
    TweenState* State() const;

    std::uint64_t id_ = 0;
};

}  // namespace engine
