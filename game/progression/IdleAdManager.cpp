/*
 * Counts seconds of running game without a touch and asks for an ad once they pass the cap. Update
 * drives the timer, and a touch, a watched ad or the idle ad itself sets it back to zero.
 */
#include "game/progression/IdleAdManager.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "game/progression/PlayerActivityManager.h"
#include "game/services/IAds.h"

namespace game {

void IdleAdManager::OnEnable() {
    if (GameEvent* watched = _onWatchAnAd.Get()) {
        watched->RegisterFunction(engine::Action<>(this, &IdleAdManager::ResetIdleTimer));
    }
}

void IdleAdManager::OnDisable() {
    if (GameEvent* watched = _onWatchAnAd.Get()) {
        watched->RemoveFunction(engine::Action<>(this, &IdleAdManager::ResetIdleTimer));
    }
}

void IdleAdManager::Update() {
    const PlayerActivityManager* activity = _activity.Get();
    if (!_idleAdEnabled || !activity) return;
    if (PlayerActivityManager::Touched()) {
        _idleTimer = 0.0f;
        return;
    }
    // A stopped game holds the timer rather than clearing it: 100 seconds counted before a pause
    // are still 100 after it.
    if (!activity->GameRunning()) return;
    _idleTimer += engine::Time::DeltaTime();
    if (_idleTimer > static_cast<float>(_timerCapForIdleAd)) ShowDeactivityAd();
}

void IdleAdManager::ShowDeactivityAd() {
    engine::Log::Info("IdleAdManager: {} s without a touch; the idle ad", _timerCapForIdleAd);
    if (auto ads = engine::Services::Get<IAds>()) ads->ShowDeactivityAd({}, {});
    // Reset even when no ads service is found, so the next attempt comes a full cap later, not on
    // the next frame.
    _idleTimer = 0.0f;
    if (PlayerActivityManager* activity = _activity.Get()) activity->ResetDeactivityTimer();
}

}  // namespace game
