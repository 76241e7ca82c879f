/*
 * Builds a tower by spawning a silver coin at the position of each child of the sample object,
 * then completes. Play starts Build through Run, and _placed is both the index of the next marker
 * and the progress that Remaining reports.
 */
#include "game/powerups/CoinTower.h"

#include "engine/core/Transform.h"
#include "game/services/ServiceCalls.h"
#include "game/table/CoinDropSystem.h"

#include <algorithm>

namespace game {

void CoinTower::Play(engine::Action<> onCompelete, float yOffset) { Run(std::move(onCompelete), Build(yOffset)); }

// A missing sample counts as no markers, which ends the loop in Build and leads straight to
// Complete.
int CoinTower::MarkerCount() const {
    const engine::GameObject* sample = _coinTowerSample.Get();
    return sample ? static_cast<int>(sample->children().size()) : 0;
}

// The markers are read anew each coin: the sample may go while the tower is built.
engine::Routine CoinTower::Build(float yOffset) {
    ServiceCalls::PlaySound(SoundEffectType::Powerup_Tower);
    _placed = 0;
    while (_placed < MarkerCount()) {
        while (Paused()) co_await engine::NextFrame();
        // The sample may have gone or lost markers during the pause, so the count is checked again
        // before the child is indexed.
        if (_placed >= MarkerCount()) break;
        const engine::GameObject& next = *_coinTowerSample->children()[static_cast<std::size_t>(_placed)];
        const glm::vec3 marker = next.transform().position();
        if (CoinDropSystem* drop = _dropSystem.Get()) {
            drop->SpawnCoin(marker + glm::vec3(0.0f, yOffset, 0.0f), ObjectType::SilverCoin);
        }
        // Moves on even when there is no drop system; otherwise the loop would stay on this
        // marker.
        ++_placed;
        co_await engine::NextFrame();
    }
    Complete();
}

nlohmann::ordered_json CoinTower::Remaining() const {
    if (!IsRunning()) return nlohmann::ordered_json::object();
    return {{"coins", std::max(MarkerCount() - _placed, 0)}};
}

}  // namespace game
