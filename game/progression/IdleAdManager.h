#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/GameEvent.h"

namespace game {

class PlayerActivityManager;

// The interstitial for a player who has left the table alone: after _timerCapForIdleAd
// seconds of running game without a touch, the ads service's idle ad, then both activity
// timers start again. Off unless the data switches it on: players hate forced ads.
class IdleAdManager final : public engine::ComponentOf<IdleAdManager> {
public:
    bool _idleAdEnabled = false;
    int _timerCapForIdleAd = 180;  // seconds
    engine::Ref<PlayerActivityManager> _activity;
    engine::Ref<GameEvent> _onWatchAnAd;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void ShowDeactivityAd();
    void ResetIdleTimer() { _idleTimer = 0.0f; }
    float IdleTimer() const { return _idleTimer; }

private:
    float _idleTimer = 0.0f;
};

}  // namespace game
