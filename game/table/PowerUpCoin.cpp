#include "game/table/PowerUpCoin.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Services.h"
#include "engine/render/SpriteRenderer.h"
#include "game/services/IPowerUps.h"

namespace game {

void PowerUpCoin::RemapReferences(const engine::CloneMap& map) {
    Droppable::RemapReferences(map);
    _icon = map.Remap(_icon);
}

void PowerUpCoin::Awake() {
    Droppable::Awake();
    SetupPowerUpCoin(_type);
}

void PowerUpCoin::SetupPowerUpCoin(PowerUpType type) {
    _type = type;
    engine::SpriteRenderer* icon = _icon.Get();
    if (!icon) return;
    // The token's pool may be filled before the power-up service wakes: it is asked again on
    // every hand-out.
    auto powerUps = engine::Services::Find<IPowerUps>();
    icon->sprite = powerUps ? powerUps->Icon(type) : std::string();
}

void PowerUpCoin::OnCollect() {
    if (_onPowerUpCollectEvent) _onPowerUpCollectEvent->Raise(static_cast<int>(_type));
}

}  // namespace game
