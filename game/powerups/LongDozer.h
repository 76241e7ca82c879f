#pragma once

#include "engine/core/Ref.h"
#include "game/powerups/PowerUpScript.h"
#include "game/table/MeshMaterial.h"

namespace game {

class CoinTower;
class Dozer;

// The long pusher: one forward stroke reaches further (the pusher's threshold lowered) in
// the look of the power-up; once it turns back the pusher is itself again, and a little later
// a coin tower falls onto what it pushed.
class LongDozer final : public engine::ComponentOf<LongDozer, PowerUpScript> {
public:
    static constexpr float kTowerDelay = 2.5f;  // seconds after the stroke

    engine::Ref<Dozer> _dozer;
    engine::Ref<CoinTower> _coinTowerPowerup;
    // How much further the stroke reaches, in the pusher's parent frame.
    float _dozerTresholdAddedValue = 1.0f;
    MeshMaterial _activeMaterial;

    void Awake() override;
    void Play(engine::Action<> onCompelete) override;
    nlohmann::ordered_json Remaining() const override;

    // The pusher's threshold as the table set it.
    float DefaultThreshold() const { return _defaultValueOfDozer; }

protected:
    void Restore() override;

private:
    engine::Routine LongStroke();

    float _defaultValueOfDozer = 0.0f;
    bool _strokeDone = false;
};

}  // namespace game
