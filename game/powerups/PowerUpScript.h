#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/BoolVariable.h"

#include <nlohmann/json.hpp>

namespace game {

// The base of every power-up effect. The power-up manager starts an effect through Play
// and learns of its end through the action it passed: the effect calls it once when it
// ends and never when it was stopped early (a new Play, its object disabled or destroyed).
class PowerUpScript : public engine::Component {
public:
    // The gameplay pause: an effect that runs over time waits while it is set.
    engine::Ref<BoolVariable> gamePlayPause;
    // The effect's own length: seconds or pusher strokes, as each effect reads it.
    float executeTime = 0.0f;

    virtual void Play(engine::Action<> onCompelete);
    virtual bool IsRunning() const { return false; }
    // What is left of a running effect by name (strokes, coins, seconds); empty when idle.
    virtual nlohmann::ordered_json Remaining() const { return nlohmann::ordered_json::object(); }
};

}  // namespace game
