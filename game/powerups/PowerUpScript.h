#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticRegistry.h"
#include "game/foundation/BoolVariable.h"

#include <nlohmann/json.hpp>

namespace game {

// The base of every power-up effect. The power-up manager starts an effect through Play
// and learns of its end through the action it passed: the effect calls it once when it
// ends and never when it was stopped early (a new Play, its object disabled or destroyed).
// An effect stopped early by its object going away puts back what it changed; one started
// again goes on from where it stands.
class PowerUpScript : public engine::Component {
public:
    // Raised whenever an effect stops running, ended or stopped early, so that whoever shows
    // "a power-up is playing" can ask the effects again (a stopped effect calls no action).
    static engine::RegisteredStatic<engine::Event<>> EffectStopped;

    // The gameplay pause: an effect that runs over time waits while it is set.
    engine::Ref<BoolVariable> gamePlayPause;
    // The effect's own length: seconds or pusher strokes, as each effect reads it.
    float executeTime = 0.0f;

    virtual void Play(engine::Action<> onCompelete);
    bool IsRunning() const { return _running; }
    // What is left of a running effect by name (strokes, coins, seconds); empty when idle.
    virtual nlohmann::ordered_json Remaining() const { return nlohmann::ordered_json::object(); }

    void OnDisable() override;

protected:
    // Starts the effect's routine in place of one still running from an earlier start, whose
    // completion action is dropped.
    void Run(engine::Action<> onCompelete, engine::Routine routine);
    // The routine's last step: calls the completion action once.
    void Complete();
    bool Paused() const;
    // Puts back what a running effect changed; called when it stops early.
    virtual void Restore() {}

private:
    void Stopped();

    engine::RoutineHandle _routine;
    engine::Action<> _onCompelete;
    bool _running = false;
};

}  // namespace game
