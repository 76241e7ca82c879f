#pragma once

#include "game/foundation/GameEvent.h"
#include "game/table/Droppable.h"

#include <glm/vec3.hpp>

namespace game {

// A coin: the one table object that reacts to hard contacts (a sound, and for a coin that
// shakes the table when dropped, a table shake on its first hard landing).
class Coin final : public engine::ComponentOf<Coin, Droppable> {
public:
    // A contact counts as an impact when the components of its relative velocity, taken
    // absolutely, add up to more than this (units per second).
    static constexpr float kImpactThreshold = 5.0f;

    using ComponentOf::ComponentOf;

    bool _shakeTheTableWhenDropped = false;
    engine::Ref<GameEvent> _tableShake;
    // Never cleared: a pooled coin shakes the table once in its life, and a restored one
    // is spawned with it set.
    bool FirstImpact = false;

    static bool IsImpact(const glm::vec3& relativeVelocity);

    void OnCollisionEnter(const engine::Collision& collision) override;
    void Impact() override;
};

}  // namespace game
