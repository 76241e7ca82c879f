/*
 * Drops silver coins one by one at random points of a rectangle, with a fixed wait between them.
 * Play starts Rain through Run, and _counter carries the progress that Remaining reports.
 */
#include "game/powerups/CoinShower.h"

#include "engine/core/Random.h"
#include "game/table/CoinDropSystem.h"

#include <algorithm>

namespace game {

void CoinShower::Play(engine::Action<> onCompelete) { Run(std::move(onCompelete), Rain()); }

// A twentieth short of an even spread, so the last coin falls within executeTime.
float CoinShower::Interval() const { return 0.95f * executeTime / static_cast<float>(std::max(_amount, 1)); }

engine::Routine CoinShower::Rain() {
    _counter = 0;
    // The bound is inclusive, which gives the extra coin: with _amount 10 and executeTime 10 the
    // waits are 0.95 seconds, and the eleventh coin falls after about 9.5.
    while (_counter <= _amount) {
        if (!Paused()) {
            if (CoinDropSystem* drop = _dropSystem.Get()) {
                const glm::vec3 position{engine::Random::Range(_minX, _maxX), kSpawnHeight,
                                         engine::Random::Range(_minZ, _maxZ)};
                drop->SpawnCoin(position, ObjectType::SilverCoin);
            }
            // Counted even without a drop system, so the routine still ends.
            ++_counter;
        }
        co_await engine::Wait(Interval());
    }
    Complete();
}

nlohmann::ordered_json CoinShower::Remaining() const {
    if (!IsRunning()) return nlohmann::ordered_json::object();
    return {{"coins", std::max(_amount + 1 - _counter, 0)}};
}

}  // namespace game
