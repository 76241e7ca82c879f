#pragma once

#include "engine/core/Ref.h"
#include "game/powerups/PowerUpScript.h"

namespace game {

class CoinDropSystem;

// Silver coins rain over an area of the table, _amount + 1 of them spread over executeTime
// seconds (the first at once). Paused frames add waiting time but no coins.
class CoinShower final : public engine::ComponentOf<CoinShower, PowerUpScript> {
public:
    static constexpr float kSpawnHeight = 7.0f;

    int _amount = 10;
    engine::Ref<CoinDropSystem> _dropSystem;
    float _minX = 0.0f;
    float _maxX = 0.0f;
    float _minZ = 0.0f;
    float _maxZ = 0.0f;

    void Play(engine::Action<> onCompelete) override;
    nlohmann::ordered_json Remaining() const override;

    // Seconds between two coins.
    float Interval() const;

private:
    engine::Routine Rain();

    int _counter = 0;
};

}  // namespace game
