#include "game/startup/StartupComponents.h"

#include "engine/prefab/ComponentRegistry.h"
#include "game/foundation/DumpSections.h"

namespace game {

void RegisterStartupComponents(engine::ComponentRegistry&) {}

void RegisterStartupDump(DumpSections&) {}

}  // namespace game
