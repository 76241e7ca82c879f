/*
 * Drops one giant coin, if there is a drop system, and calls back at once without a routine.
 */
#include "game/powerups/GiantCoinPowerUp.h"

#include "game/table/CoinDropSystem.h"

namespace game {

void GiantCoinPowerUp::Play(engine::Action<> onCompelete) {
    if (CoinDropSystem* drop = _coinDropSystem.Get()) drop->SpawnCoin(_spawnPoint, ObjectType::GiantCoin);
    onCompelete();
}

}  // namespace game
