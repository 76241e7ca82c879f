#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class CoinDropSystem;

// A simple player for headless runs: while requested, it taps a random point of the
// accepted table area at a human pace (finger down, held a moment, lifted), through the
// input system, at the screen point of that table point.
class AutoPlayer final : public engine::ComponentOf<AutoPlayer> {
public:
    // Its own finger, so a script's finger and the autoplayer's do not lift each other.
    static constexpr int kFinger = 7;

    engine::Ref<CoinDropSystem> _dropSystem;
    float _tapsPerSecond = 2.0f;
    float _holdSeconds = 0.1f;

    // The request outlives scene loads (a restart keeps playing); each runtime starts without it.
    static void SetRequested(bool requested);
    static bool Requested();

    void Update() override;
    void OnDisable() override;

    int Taps() const { return _taps; }

private:
    void PressSomewhere();
    void Lift();

    float _timer = 0.0f;
    bool _down = false;
    int _taps = 0;
};

}  // namespace game
