/*
 * Owns the running tweens in a list that sets their update order, with a map from id to the same
 * objects for lookups by handle. Killing only marks a tween as finished; the entry leaves both
 * containers at the end of the next Animate, so completion actions can add or kill tweens while
 * the list is being walked.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <utility>

namespace engine {

Tween TweenSystem::Add(TweenState state) {
    state.id = nextId_++;
    auto owned = std::make_unique<TweenState>(std::move(state));
    // The raw pointer stays valid when the list grows, because the list moves its unique_ptrs and
    // not the states they own.
    byId_[owned->id] = owned.get();
    tweens_.push_back(std::move(owned));
    return Tween(tweens_.back()->id);
}

TweenState* TweenSystem::Find(std::uint64_t id) {
    auto it = byId_.find(id);
    if (it == byId_.end()) return nullptr;
    TweenState* state = it->second;
    // A finished tween may still be in the map until the next clean-up, so being found there does
    // not make it live.
    return state->finished || state->TargetLost() ? nullptr : state;
}

void TweenSystem::Kill(std::uint64_t id, bool complete) {
    if (TweenState* state = Find(id)) Finish(*state, complete);
}

int TweenSystem::KillTarget(const Object& target, bool complete) {
    // Completion actions may make or kill tweens, so pick the victims first.
    std::vector<std::uint64_t> victims;
    for (const auto& state : tweens_) {
        if (state->owner == &target && !state->finished) victims.push_back(state->id);
    }
    int killed = 0;
    for (std::uint64_t id : victims) {
        // An earlier victim's completion may have finished this one or destroyed the target, so
        // each id is looked up again and only those still live are counted.
        TweenState* state = Find(id);
        if (!state) continue;
        Finish(*state, complete);
        ++killed;
    }
    return killed;
}

int TweenSystem::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& state) {
        return !state->finished && !state->TargetLost();
    }));
}

void TweenSystem::Animate(float deltaTime, float unscaledDeltaTime) {
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Indexing is needed as an added tween may reallocate the list; the state itself stays
        // where it is.
        TweenState& state = *tweens_[i];
        if (state.finished) continue;
        if (state.TargetLost()) {
            state.finished = true;
            continue;
        }
        if (state.paused) continue;
        if (state.Advance(state.ignoreTimeScale ? unscaledDeltaTime : deltaTime)) {
            state.finished = true;
            // A copy: the action may end up replacing or freeing what it was read from.
            Action<> onComplete = state.onComplete;
            onComplete();
        }
    }
    RemoveFinished();
}

void TweenSystem::Finish(TweenState& state, bool complete) {
    // Marked before any callback, so a completion action that kills its own tween finds nothing
    // and cannot finish it twice.
    state.finished = true;
    if (!complete) return;
    state.WriteEnd();
    Action<> onComplete = state.onComplete;
    onComplete();
}

void TweenSystem::RemoveFinished() {
    std::erase_if(tweens_, [this](const std::unique_ptr<TweenState>& state) {
        if (!state->finished && !state->TargetLost()) return false;
        byId_.erase(state->id);
        return true;
    });
}

}  // namespace engine
