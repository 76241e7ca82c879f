/*
 * Keeps an idle timer that grows by the frame time while play is possible and falls back to zero
 * on a touch, on the watched-ad event or after passing its limit. When play is held up the timer
 * keeps its value, so it resumes where it stopped.
 */
#include "game/progression/PlayerActivityManager.h"

#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/services/IMainInterface.h"

namespace game {

void PlayerActivityManager::OnEnable() {
    if (GameEvent* watched = _onWatchAnAd.Get()) {
        watched->RegisterFunction(engine::Action<>(this, &PlayerActivityManager::ResetDeactivityTimer));
    }
}

void PlayerActivityManager::OnDisable() {
    if (GameEvent* watched = _onWatchAnAd.Get()) {
        watched->RemoveFunction(engine::Action<>(this, &PlayerActivityManager::ResetDeactivityTimer));
    }
}

void PlayerActivityManager::Update() {
    if (Touched()) {
        _deactivityTimer = 0.0f;
        return;
    }
    if (!Counting()) return;
    _deactivityTimer += engine::Time::DeltaTime();
    // Strictly above the limit: with 60, a timer of exactly 60.0 survives the frame and 60.02
    // becomes 0.
    if (_deactivityTimer > static_cast<float>(_timerForPlayerDeactivity)) _deactivityTimer = 0.0f;
}

void PlayerActivityManager::ResetDeactivityTimer() { _deactivityTimer = 0.0f; }

bool PlayerActivityManager::GameRunning() const {
    // A reference that is not set counts as not paused, and likewise as no power-up playing.
    const bool paused = _onGamePlayPause && _onGamePlayPause->RuntimeValue();
    const bool playing = _onPowerUpPlaying && _onPowerUpPlaying->RuntimeValue();
    return !paused && !playing;
}

bool PlayerActivityManager::Touched() { return engine::Input::touchCount() > 0; }

bool PlayerActivityManager::Counting() const {
    if (!GameRunning() || !_playerCoins || _playerCoins->RuntimeValue() <= 0) return false;
    auto main = engine::Services::Find<IMainInterface>();
    // Without a registered main interface the main page counts as shown.
    return !main || main->IsPlayerOnMainPage();
}

}  // namespace game
