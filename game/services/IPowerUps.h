#pragma once

#include "game/foundation/PowerUpType.h"

#include <string>

namespace game {

// The power-up manager as the rewards see it.
class IPowerUps {
public:
    virtual ~IPowerUps() = default;
    // Starts a power-up as if bought in the shop (a shake runs at its strongest at once).
    virtual void ActivatePowerUpFromShop(PowerUpType type) = 0;
    // The picture (a sprite name) a power-up is shown by; none by default.
    virtual std::string Icon(PowerUpType type) const {
        (void)type;
        return {};
    }
};

}  // namespace game
