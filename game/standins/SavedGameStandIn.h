#pragma once

#include "engine/core/Component.h"
#include "game/services/ISavedGame.h"

namespace game {

// Until the saver exists: nothing was loaded, and the manual saves are only logged. The
// setters let a test stand for a loaded or a cloud-restored game.
class SavedGameStandIn final : public engine::ComponentOf<SavedGameStandIn>, public ISavedGame {
public:
    // The SavedGame service while it lives.
    void Awake() override;
    void OnDestroy() override;

    const std::optional<std::vector<DroppableData>>& LoadedDroppableData() override { return _droppables; }
    const std::optional<std::vector<CollectableData>>& LoadedCollectableData() override { return _collectables; }
    bool LoadedFromCloud() override { return _fromCloud; }
    void ManualSaveActiveObjectsState(bool spreadOut) override;
    void ManualSaveProperties(bool spreadOut) override;

    void SetLoaded(std::optional<std::vector<DroppableData>> droppables,
                   std::optional<std::vector<CollectableData>> collectables, bool fromCloud);
    int ManualSaveCount() const { return _manualSaves; }

private:
    std::optional<std::vector<DroppableData>> _droppables;
    std::optional<std::vector<CollectableData>> _collectables;
    bool _fromCloud = false;
    int _manualSaves = 0;
};

}  // namespace game
