#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/powerups/PowerUpScript.h"

namespace game {

class CoinDropSystem;

// A tower of silver coins: one a frame at each marker under _coinTowerSample, in child
// order, raised by an offset. The pause holds the next coin back.
class CoinTower final : public engine::ComponentOf<CoinTower, PowerUpScript> {
public:
    engine::Ref<CoinDropSystem> _dropSystem;
    engine::Ref<engine::GameObject> _coinTowerSample;
    float _ySpawnOffset = 0.0f;

    void Play(engine::Action<> onCompelete) override { Play(std::move(onCompelete), _ySpawnOffset); }
    // The long pusher's tower comes at the markers' own height, with no action.
    void Play(engine::Action<> onCompelete, float yOffset);
    nlohmann::ordered_json Remaining() const override;

private:
    engine::Routine Build(float yOffset);
    int MarkerCount() const;

    int _placed = 0;
};

}  // namespace game
