#pragma once

#include "engine/core/Ref.h"
#include "game/powerups/PowerUpScript.h"

namespace game {

class Dozer;

// An effect that lasts a number of pusher strokes: while enabled it counts each return of the
// pusher to its start.
class StrokeCountingEffect : public PowerUpScript {
public:
    engine::Ref<Dozer> _dozer;
    int _dozerMoveCounter = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    void CountStroke() { ++_dozerMoveCounter; }
    engine::Action<> Counter() { return engine::Action<>(this, &StrokeCountingEffect::CountStroke); }
};

}  // namespace game
