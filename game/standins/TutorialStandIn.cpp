/*
 * Turns four feature switches on when the loading-ended event is raised. OnEnable subscribes
 * LoadingEnded and OnDisable removes it, so the event reaches the component only while it is
 * enabled.
 */
#include "game/standins/TutorialStandIn.h"

#include "engine/core/Log.h"

namespace game {

void TutorialStandIn::OnEnable() {
    if (_onLoadingEnded) _onLoadingEnded->RegisterFunction(engine::Action<>(this, &TutorialStandIn::LoadingEnded));
}

void TutorialStandIn::OnDisable() {
    // The action is built anew from the same object and method, so the removal relies on such
    // actions comparing equal.
    if (_onLoadingEnded) _onLoadingEnded->RemoveFunction(engine::Action<>(this, &TutorialStandIn::LoadingEnded));
}

void TutorialStandIn::LoadingEnded() {
    SwitchOn(_jackpotEnabled.Get(), "jackpot");
    SwitchOn(_shakeButtonEnabled.Get(), "shake button");
    SwitchOn(_powerUpShopEnabled.Get(), "power-up shop");
    SwitchOn(_adOffersEnabled.Get(), "ad offers");
}

void TutorialStandIn::SwitchOn(BoolVariable* feature, const char* name) {
    if (!feature) {
        engine::Log::Warning("Tutorial stand-in: no {} switch to turn on", name);
        return;
    }
    engine::Log::Info("Tutorial stand-in: the {} is switched on", name);
    feature->SetTrue();
}

}  // namespace game
