#pragma once

#include "engine/core/Ref.h"
#include "game/foundation/PowerUpType.h"
#include "game/table/Droppable.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// A power-up token: won, it starts its power-up instead of paying coins. Its face shows the
// power-up's icon, as the power-up service names it.
class PowerUpCoin final : public engine::ComponentOf<PowerUpCoin, Droppable> {
public:
    using ComponentOf::ComponentOf;

    engine::Ref<IntGameEvent> _onPowerUpCollectEvent;
    PowerUpType _type = PowerUpType::Shake;
    // The picture on the token's face.
    engine::Ref<engine::SpriteRenderer> _icon;

    // A copied token shows the icon on its own face.
    void RemapReferences(const engine::CloneMap& map) override;
    void Awake() override;
    // Takes the power-up the token carries and shows its icon.
    void SetupPowerUpCoin(PowerUpType type);

    void OnCollect() override;
};

}  // namespace game
