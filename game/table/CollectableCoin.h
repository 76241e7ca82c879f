#pragma once

#include "game/foundation/GameEvent.h"
#include "game/table/Droppable.h"

namespace game {

// A coin that, won, grants a random collectable (the scene wires which reward answers).
class CollectableCoin final : public engine::ComponentOf<CollectableCoin, Droppable> {
public:
    using ComponentOf::ComponentOf;

    engine::Ref<GameEvent> _onCollectableCoinCollect;

    void OnCollect() override;
};

}  // namespace game
