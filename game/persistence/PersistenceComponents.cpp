/*
 * Tells the component registry which SaveAndLoadManager fields data may set and under which names,
 * and passes the dump sections on to SaveDump.
 */
#include "game/persistence/PersistenceComponents.h"

#include "engine/prefab/ComponentRegistry.h"
#include "game/foundation/DumpSections.h"
#include "game/persistence/SaveAndLoadManager.h"
#include "game/persistence/SaveDump.h"

namespace game {

void RegisterPersistenceComponents(engine::ComponentRegistry& registry) {
    // The quoted names are what data refers to, so they must stay when a member is renamed. The
    // save interval is registered with a lower bound of 0.
    registry.Add<SaveAndLoadManager>("SaveAndLoadManager")
        .Field("_playerPropertiesIntVariables", &SaveAndLoadManager::_playerPropertiesIntVariables)
        .Field("_playerPropertiesFloatVariables", &SaveAndLoadManager::_playerPropertiesFloatVariables)
        .Field("_playerPropertiesBoolVariables", &SaveAndLoadManager::_playerPropertiesBoolVariables)
        .Field("_savePlayerProperties", &SaveAndLoadManager::_savePlayerProperties)
        .Field("_saveObjectsState", &SaveAndLoadManager::_saveObjectsState)
        .Field("_inGameSaveDuration", &SaveAndLoadManager::_inGameSaveDuration, engine::AtLeast(0.0f));
}

void RegisterPersistenceDump(DumpSections& sections) { SaveDump::Register(sections); }

}  // namespace game
