#pragma once

#include "engine/core/Component.h"

namespace game {

// The win trigger below the front edge: what falls in is collected and leaves the table.
class TableCollisionDetection final : public engine::ComponentOf<TableCollisionDetection> {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
