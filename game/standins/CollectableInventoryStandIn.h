#pragma once

#include "engine/core/Component.h"
#include "game/services/ICollectableInventory.h"

#include <vector>

namespace game {

// Until the prize inventory exists: a prize asked for is drawn uniformly from every prize
// of the collections, answered at once, and logged.
class CollectableInventoryStandIn final : public engine::ComponentOf<CollectableInventoryStandIn>,
                                          public ICollectableInventory {
public:
    // The CollectableInventory service while it lives.
    void Awake() override;
    void OnDestroy() override;

    // The number of prizes in each collection, by collection index.
    std::vector<int> _collectionSizes;

    void GetCollectable(engine::Action<int, int> onCompelete) override;
};

}  // namespace game
