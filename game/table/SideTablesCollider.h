#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/StaticRegistry.h"

namespace game {

// A loss trigger beside the table: what falls off a side is lost, unpaid.
class SideTablesCollider final : public engine::ComponentOf<SideTablesCollider> {
public:
    // Raised once for every object lost over a side.
    static engine::RegisteredStatic<engine::Event<>> CoinLost;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
