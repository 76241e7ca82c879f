#pragma once

#include "engine/core/Ref.h"
#include "game/powerups/PowerUpScript.h"

namespace game {

class Dozer;
class JackpotManager;

// The jackpot's target grows (and sweeps wider) for executeTime pusher strokes.
class BiggerJackpot final : public engine::ComponentOf<BiggerJackpot, PowerUpScript> {
public:
    static constexpr float kScaleSeconds = 0.6f;

    engine::Ref<Dozer> _dozer;
    engine::Ref<JackpotManager> _jackpotManager;
    int _dozerMoveCounter = 0;

    void OnEnable() override;
    void OnDisable() override;

    void Play(engine::Action<> onCompelete) override;
    nlohmann::ordered_json Remaining() const override;

protected:
    void Restore() override;

private:
    engine::Routine Grow();
    void CountStroke() { ++_dozerMoveCounter; }
};

}  // namespace game
