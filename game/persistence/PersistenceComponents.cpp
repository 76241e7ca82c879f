#include "game/persistence/PersistenceComponents.h"

#include "engine/prefab/ComponentRegistry.h"
#include "game/foundation/DumpSections.h"

namespace game {

void RegisterPersistenceComponents(engine::ComponentRegistry&) {}

void RegisterPersistenceDump(DumpSections&) {}

}  // namespace game
