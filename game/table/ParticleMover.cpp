#include "game/table/ParticleMover.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void ParticleMover::Awake() { _initialPos = transform().localPosition(); }

void ParticleMover::OnEnable() {
    if (_moveOnEnable) Move();
}

// A move started while one runs takes over from where the effect is.
void ParticleMover::Move() {
    engine::Tweens::Kill(transform());
    engine::Tweens::Move(transform(), _destination, _moveDuration).SetEase(_moveEase);
    StopRoutine(_reset);
    _reset = StartRoutine(ResetAfterMove());
}

void ParticleMover::ResetPos() { transform().SetLocalPosition(_initialPos); }

engine::Routine ParticleMover::ResetAfterMove() {
    co_await engine::Wait(_moveDuration + kResetDelaySeconds);
    ResetPos();
}

}  // namespace game
