#pragma once

#include "engine/core/Ref.h"
#include "game/powerups/PowerUpScript.h"

#include <glm/vec3.hpp>

namespace game {

class CoinDropSystem;

// One giant coin dropped over the pile.
class GiantCoinPowerUp final : public engine::ComponentOf<GiantCoinPowerUp, PowerUpScript> {
public:
    engine::Ref<CoinDropSystem> _coinDropSystem;
    // World position, over the pile in front of the pusher.
    glm::vec3 _spawnPoint{0.0f, 6.0f, 0.0f};

    void Play(engine::Action<> onCompelete) override;
};

}  // namespace game
