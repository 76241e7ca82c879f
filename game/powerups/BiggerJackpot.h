#pragma once

#include "engine/core/Ref.h"
#include "game/powerups/StrokeCountingEffect.h"

namespace game {

class JackpotManager;

// The jackpot's target grows (and sweeps wider) for executeTime pusher strokes.
class BiggerJackpot final : public engine::ComponentOf<BiggerJackpot, StrokeCountingEffect> {
public:
    static constexpr float kScaleSeconds = 0.6f;

    engine::Ref<JackpotManager> _jackpotManager;

    void Play(engine::Action<> onCompelete) override;
    nlohmann::ordered_json Remaining() const override;

protected:
    void Restore() override;

private:
    engine::Routine Grow();
};

}  // namespace game
