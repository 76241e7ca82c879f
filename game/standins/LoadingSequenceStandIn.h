#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/GameEvent.h"

namespace game {

// Until the start-up sequence exists: once the game scene has started, raises the
// pool-creation channel (the pools, then the table fill themselves) and then the
// loading-ended channel, in the order the start-up will.
class LoadingSequenceStandIn final : public engine::ComponentOf<LoadingSequenceStandIn> {
public:
    engine::Ref<GameEvent> _onCreatePools;
    engine::Ref<GameEvent> _loadingEnded;

    void Start() override;
};

}  // namespace game
