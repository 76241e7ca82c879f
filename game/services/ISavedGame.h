#pragma once

#include "game/foundation/CollectableData.h"
#include "game/foundation/DroppableData.h"

#include <optional>
#include <vector>

namespace game {

// The saver's loaded table and its manual saves, as the table sees them. "None" (an
// empty optional) is a layout that was never loaded, unlike an empty list.
class ISavedGame {
public:
    virtual ~ISavedGame() = default;
    virtual const std::optional<std::vector<DroppableData>>& LoadedDroppableData() = 0;
    virtual const std::optional<std::vector<CollectableData>>& LoadedCollectableData() = 0;
    // The plate's world z saved with the loaded coins; none when it was not saved with them.
    virtual std::optional<float> LoadedPusherPosition() { return std::nullopt; }
    // A cloud text was received in this run.
    virtual bool LoadedFromCloud() = 0;
    // false: save now; true: spread the save over frames.
    virtual void ManualSaveActiveObjectsState(bool spreadOut) = 0;
    virtual void ManualSaveProperties(bool spreadOut) = 0;
};

}  // namespace game
