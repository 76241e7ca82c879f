#include "game/standins/TutorialStandIn.h"

#include "engine/core/Log.h"

namespace game {

void TutorialStandIn::OnEnable() {
    if (_onLoadingEnded) _onLoadingEnded->RegisterFunction(engine::Action<>(this, &TutorialStandIn::LoadingEnded));
}

void TutorialStandIn::OnDisable() {
    if (_onLoadingEnded) _onLoadingEnded->RemoveFunction(engine::Action<>(this, &TutorialStandIn::LoadingEnded));
}

void TutorialStandIn::LoadingEnded() {
    BoolVariable* enabled = _jackpotEnabled.Get();
    if (!enabled) {
        engine::Log::Warning("Tutorial stand-in: no jackpot switch to turn on");
        return;
    }
    engine::Log::Info("Tutorial stand-in: the jackpot is switched on");
    enabled->SetTrue();
}

}  // namespace game
