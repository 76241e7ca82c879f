/*
 * Lengthens one stroke of the pusher by lowering its movement threshold, then puts the pusher back
 * and drops a coin tower. Awake saves the threshold that LongStroke works from and Restore writes
 * back, so it must run before Play. _strokeDone tells Remaining when the stroke is over, although
 * the effect runs on until the tower starts.
 */
#include "game/powerups/LongDozer.h"

#include "game/powerups/CoinTower.h"
#include "game/services/ServiceCalls.h"
#include "game/table/Dozer.h"

namespace game {

void LongDozer::Awake() {
    if (const Dozer* dozer = _dozer.Get()) _defaultValueOfDozer = dozer->CoinPusherMovementThreshold;
}

void LongDozer::Play(engine::Action<> onCompelete) {
    if (!_dozer) {
        onCompelete();
        return;
    }
    Run(std::move(onCompelete), LongStroke());
}

// The pusher is read anew after every wait: the table may go first.
engine::Routine LongDozer::LongStroke() {
    _strokeDone = false;
    // Taken from the saved default, not the current value, so repeated plays do not add up: a
    // default of 2 with 1 added gives 1 each time.
    _dozer->CoinPusherMovementThreshold = _defaultValueOfDozer - _dozerTresholdAddedValue;
    _dozer->ForcePusherMoveForward();
    ServiceCalls::PlaySound(SoundEffectType::Powerup_PusherAttack);
    while (_dozer && !_dozer->IsCoinPusherGoingForward()) co_await engine::NextFrame();
    // The look changes only once the pusher moves forward.
    if (Dozer* dozer = _dozer.Get(); dozer && dozer->PusherRenderer) _activeMaterial.ApplyTo(*dozer->PusherRenderer);
    while (_dozer && _dozer->IsCoinPusherGoingForward()) co_await engine::NextFrame();
    // Restored before the delay, so the strokes made while the tower is awaited are ordinary ones.
    Restore();
    _strokeDone = true;
    co_await engine::Wait(kTowerDelay);
    // The tower gets an empty action because this effect completes without waiting for it.
    if (CoinTower* tower = _coinTowerPowerup.Get()) tower->Play(engine::Action<>(), 0.0f);
    Complete();
}

nlohmann::ordered_json LongDozer::Remaining() const {
    if (!IsRunning()) return nlohmann::ordered_json::object();
    return {{"strokes", _strokeDone ? 0 : 1}};
}

void LongDozer::Restore() {
    Dozer* dozer = _dozer.Get();
    if (!dozer) return;
    dozer->CoinPusherMovementThreshold = _defaultValueOfDozer;
    if (engine::MeshRenderer* renderer = dozer->PusherRenderer.Get()) dozer->MainPusherMaterial.ApplyTo(*renderer);
}

}  // namespace game
