/*
 * Filters collisions by strength and passes the hard ones to Impact, which adds the coin's
 * one-time effects to Droppable's own.
 */
#include "game/table/Coin.h"

#include "engine/physics/Collision.h"
#include "game/services/ServiceCalls.h"

#include <cmath>

namespace game {

bool Coin::IsImpact(const glm::vec3& relativeVelocity) {
    const float sum = std::abs(relativeVelocity.x) + std::abs(relativeVelocity.y) + std::abs(relativeVelocity.z);
    return sum > kImpactThreshold;
}

void Coin::OnCollisionEnter(const engine::Collision& collision) {
    if (IsImpact(collision.relativeVelocity)) Impact();
}

void Coin::Impact() {
    if (!FirstImpact && _shakeTheTableWhenDropped) {
        if (ObjectsType == ObjectType::GiantCoin) {
            ServiceCalls::PlaySound(SoundEffectType::Powerup_GiantCoin);
        }
        // Set before the event is raised, so a listener that leads back here cannot shake the
        // table twice.
        FirstImpact = true;
        if (_tableShake) _tableShake->Raise();
    }
    Droppable::Impact();
}

}  // namespace game
