#include "game/powerups/PowerUpScript.h"

namespace game {

engine::RegisteredStatic<engine::Event<>> PowerUpScript::EffectStopped;

// An effect without a body of its own ends at once.
void PowerUpScript::Play(engine::Action<> onCompelete) { onCompelete(); }

void PowerUpScript::OnDisable() {
    if (!_running) return;
    StopRoutine(_routine);
    _onCompelete = {};
    Restore();
    Stopped();
}

void PowerUpScript::Run(engine::Action<> onCompelete, engine::Routine routine) {
    StopRoutine(_routine);
    _onCompelete = std::move(onCompelete);
    _running = true;
    // The routine runs at once to its first wait and may end there.
    _routine = StartRoutine(std::move(routine));
}

void PowerUpScript::Complete() {
    engine::Action<> onCompelete = std::move(_onCompelete);
    _onCompelete = {};
    Stopped();
    onCompelete();
}

bool PowerUpScript::Paused() const {
    const BoolVariable* pause = gamePlayPause.Get();
    return pause && pause->RuntimeValue();
}

void PowerUpScript::Stopped() {
    _running = false;
    _routine = {};
    EffectStopped->Raise();
}

}  // namespace game
