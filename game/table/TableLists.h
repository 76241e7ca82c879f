#pragma once

#include "engine/core/Ref.h"
#include "game/table/RuntimeCollectableData.h"
#include "game/table/RuntimeDroppableData.h"

#include <memory>
#include <vector>

namespace engine {
class Rigidbody;
}

namespace game {

// The pool's runtime lists. They are shared, not copied: the pool makes them and every
// table object it creates holds the same lists, so a list outlives whichever of them goes
// first when the scene unloads.
using DroppableDataList = std::vector<RuntimeDroppableData>;
using CollectableDataList = std::vector<RuntimeCollectableData>;
using RigidbodyRefList = std::vector<engine::Ref<engine::Rigidbody>>;

using SharedDroppableDataList = std::shared_ptr<DroppableDataList>;
using SharedCollectableDataList = std::shared_ptr<CollectableDataList>;
using SharedRigidbodyList = std::shared_ptr<RigidbodyRefList>;

}  // namespace game
