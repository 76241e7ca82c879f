#pragma once

#include "game/foundation/PowerUpType.h"
#include "game/table/Droppable.h"

namespace game {

// A power-up token: won, it starts its power-up instead of paying coins.
class PowerUpCoin final : public engine::ComponentOf<PowerUpCoin, Droppable> {
public:
    using ComponentOf::ComponentOf;

    engine::Ref<IntGameEvent> _onPowerUpCollectEvent;
    PowerUpType _type = PowerUpType::Shake;

    // The look of each power-up comes with the power-up shop; for now the token only
    // remembers which one it carries.
    void SetupPowerUpCoin(PowerUpType type) { _type = type; }

    void OnCollect() override;
};

}  // namespace game
