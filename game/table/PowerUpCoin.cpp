#include "game/table/PowerUpCoin.h"

namespace game {

void PowerUpCoin::OnCollect() {
    if (_onPowerUpCollectEvent) _onPowerUpCollectEvent->Raise(static_cast<int>(_type));
}

}  // namespace game
