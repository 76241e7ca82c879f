#pragma once

#include "engine/core/RuntimeModule.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenState.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;

// The runtime's tweens, advanced once a frame after LateUpdate: by game time, or by real
// time for those that ignore the time scale. A tween made during the frame's animation
// pass (from a completion action) first moves in the next frame.
class TweenSystem final : public RuntimeModule {
public:
    TweenSystem() = default;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // Takes the tween over and gives its handle. `state.id` is assigned here.
    Tween Add(TweenState state);
    // The live tween of `id`, or null once it has finished, been killed or lost its target.
    TweenState* Find(std::uint64_t id);
    void Kill(std::uint64_t id, bool complete);
    // Kills every live tween on `target`; returns how many.
    int KillTarget(const Object& target, bool complete);
    int ActiveCount() const;

    void Animate(float deltaTime, float unscaledDeltaTime) override;

private:
    void Finish(TweenState& state, bool complete);
    void RemoveFinished();

    std::vector<std::unique_ptr<TweenState>> tweens_;
    std::unordered_map<std::uint64_t, TweenState*> byId_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
