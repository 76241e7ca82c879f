/*
 * Forwards each call on a handle to the tween's state in the current runtime's TweenSystem. The
 * state is looked up by id on every call and no pointer is kept, so a missing runtime, system or
 * tween simply turns the call into a no-op.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Runtime.h"
#include "engine/tween/TweenState.h"
#include "engine/tween/TweenSystem.h"

#include <algorithm>

namespace engine {
namespace {
TweenSystem* System() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->FindModule<TweenSystem>() : nullptr;
}
}  // namespace

TweenState* Tween::State() const {
    TweenSystem* system = id_ != 0 ? System() : nullptr;
    return system ? system->Find(id_) : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenState* state = State()) state->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TweenState* state = State();
    // Once the tween has started, its delay has been used up, so a change is dropped. Negative
    // delays become 0.
    if (state && !state->started) state->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (TweenState* state = State()) {
        // -5 becomes -1 (endless), 0 becomes 1, and 3 stays 3.
        state->loops = count < 0 ? -1 : std::max(1, count);
        state->loopType = type;
    }
    return *this;
}

Tween& Tween::OnComplete(Action<> action) {
    if (TweenState* state = State()) state->onComplete = std::move(action);
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (TweenState* state = State()) state->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

void Tween::Kill(bool complete) {
    TweenSystem* system = id_ != 0 ? System() : nullptr;
    if (system) system->Kill(id_, complete);
}

bool Tween::IsActive() const { return State() != nullptr; }

bool Tween::IsPlaying() const {
    const TweenState* state = State();
    // Only the pause flag counts, so a tween still waiting out its delay is reported as playing.
    return state && !state->paused;
}

void Tween::Pause() {
    if (TweenState* state = State()) state->paused = true;
}

void Tween::Play() {
    if (TweenState* state = State()) state->paused = false;
}

}  // namespace engine
