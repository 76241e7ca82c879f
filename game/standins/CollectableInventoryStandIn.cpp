/*
 * Gives out a random prize by numbering the prizes of all collections in one row and drawing a
 * number from it. The callback receives the collection index and the prize's index within it,
 * before GetCollectable returns.
 */
#include "game/standins/CollectableInventoryStandIn.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"

#include <numeric>

namespace game {

void CollectableInventoryStandIn::Awake() { engine::Services::Register<ICollectableInventory>(*this); }

void CollectableInventoryStandIn::OnDestroy() { engine::Services::Unregister<ICollectableInventory>(*this); }

void CollectableInventoryStandIn::GetCollectable(engine::Action<int, int> onCompelete) {
    const int prizes = std::accumulate(_collectionSizes.begin(), _collectionSizes.end(), 0);
    if (prizes <= 0) {
        // With no prizes the callback is not run, so a caller gets no answer.
        engine::Log::Warning("Collectable inventory stand-in: no prizes to give");
        return;
    }
    int draw = engine::Random::Range(0, prizes);
    for (int collection = 0; collection < static_cast<int>(_collectionSizes.size()); ++collection) {
        const int size = _collectionSizes[static_cast<std::size_t>(collection)];
        if (draw < size) {
            engine::Log::Info("Collectable inventory stand-in: gives prize {} of collection {}", draw, collection);
            onCompelete(collection, draw);
            return;
        }
        // With sizes 3 and 2, a draw of 4 passes collection 0, becomes 1, and gives prize 1 of
        // collection 1.
        draw -= size;
    }
}

}  // namespace game
