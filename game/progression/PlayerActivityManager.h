#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/IntVariable.h"

namespace game {

// The player's activity: how long the player has been at the table without touching the
// screen. The time counts only while the game runs for them (no gameplay pause, no power-up
// playing, coins to play and the main page shown); a touch or a watched ad starts it again.
class PlayerActivityManager final : public engine::ComponentOf<PlayerActivityManager> {
public:
    int _timerForPlayerDeactivity = 60;  // seconds
    engine::Ref<GameEvent> _onWatchAnAd;
    engine::Ref<IntVariable> _playerCoins;
    engine::Ref<BoolVariable> _onGamePlayPause;
    engine::Ref<BoolVariable> _onPowerUpPlaying;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void ResetDeactivityTimer();

    // Neither the gameplay pause nor a power-up holds the table.
    bool GameRunning() const;
    // A finger is on the screen this frame.
    static bool Touched();
    float DeactivityTimer() const { return _deactivityTimer; }

private:
    bool Counting() const;

    float _deactivityTimer = 0.0f;
};

}  // namespace game
