#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class CoinDropSystem;

// A simple player for headless runs, added by the session while autoplay is on (on an
// object that survives scene loads, so a restart keeps playing): it taps a random point of
// the accepted table area at a human pace (finger down, held a moment, lifted), through
// the input system, at the screen point of that table point. A popup that opens is closed
// by its main button at the next tap.
class AutoPlayer final : public engine::ComponentOf<AutoPlayer> {
public:
    // Its own finger, so a script's finger and the autoplayer's do not lift each other.
    static constexpr int kFinger = 7;

    float _tapsPerSecond = 2.0f;
    float _holdSeconds = 0.1f;

    void Update() override;
    void OnDisable() override;

    int Taps() const { return _taps; }

private:
    void PressSomewhere();
    // True when it closed a popup instead of tapping the table.
    bool CloseOpenPopup();
    // The game scene's drop system, found again after a scene load.
    const CoinDropSystem* DropSystem();
    void Lift();

    engine::Ref<CoinDropSystem> _dropSystem;
    float _timer = 0.0f;
    bool _down = false;
    int _taps = 0;
};

}  // namespace game
