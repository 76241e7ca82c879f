#include "game/progression/ProgressionComponents.h"

#include "engine/prefab/ComponentRegistry.h"
#include "game/foundation/DumpSections.h"

namespace game {

void RegisterProgressionComponents(engine::ComponentRegistry&) {}

void RegisterProgressionDump(DumpSections&) {}

}  // namespace game
