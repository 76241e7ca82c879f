/*
 * Holds a loaded game handed to it through SetLoaded and counts the manual saves asked for.
 */
#include "game/standins/SavedGameStandIn.h"

#include "engine/core/Services.h"
#include "engine/core/Log.h"

namespace game {

void SavedGameStandIn::Awake() { engine::Services::Register<ISavedGame>(*this); }

void SavedGameStandIn::OnDestroy() { engine::Services::Unregister<ISavedGame>(*this); }

void SavedGameStandIn::ManualSaveActiveObjectsState(bool spreadOut) {
    engine::Log::Info("Saver stand-in: ManualSaveActiveObjectsState({}) saves nothing", spreadOut);
    ++_manualSaves;
}

void SavedGameStandIn::ManualSaveProperties(bool spreadOut) {
    engine::Log::Info("Saver stand-in: ManualSaveProperties({}) saves nothing", spreadOut);
    // Both kinds of save share this counter, so one ServiceCalls::RestartTheGame raises it by two.
    ++_manualSaves;
}

void SavedGameStandIn::SetLoaded(std::optional<std::vector<DroppableData>> droppables,
                                 std::optional<std::vector<CollectableData>> collectables, bool fromCloud) {
    // Replaces all three values together, so nothing from an earlier call remains. Passing an
    // empty optional returns that list to "never loaded".
    _droppables = std::move(droppables);
    _collectables = std::move(collectables);
    _fromCloud = fromCloud;
}

}  // namespace game
