/*
 * Accepts a request to start a power-up and writes its enum number to the log, with no effect on
 * play.
 */
#include "game/standins/PowerUpsStandIn.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"

namespace game {

void PowerUpsStandIn::Awake() { engine::Services::Register<IPowerUps>(*this); }

void PowerUpsStandIn::OnDestroy() { engine::Services::Unregister<IPowerUps>(*this); }

void PowerUpsStandIn::ActivatePowerUpFromShop(PowerUpType type) {
    engine::Log::Info("Power-ups stand-in: ActivatePowerUpFromShop({})", static_cast<int>(type));
}

}  // namespace game
