#pragma once

#include "engine/core/Component.h"
#include "game/services/IPowerUps.h"

namespace game {

// Until the power-up manager exists: a power-up started from a reward is a log line.
class PowerUpsStandIn final : public engine::ComponentOf<PowerUpsStandIn>, public IPowerUps {
public:
    // The PowerUps service while it lives.
    void Awake() override;
    void OnDestroy() override;

    void ActivatePowerUpFromShop(PowerUpType type) override;
};

}  // namespace game
