#pragma once

#include "engine/core/Component.h"

namespace game::Rozerov {

// The trigger below the board through which a ball that missed every chest target leaves;
// it ends the turn as a miss.
class GameEndColliders final : public engine::ComponentOf<GameEndColliders> {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game::Rozerov
