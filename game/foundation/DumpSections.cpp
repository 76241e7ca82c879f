/*
 * Finds the current runtime's sections and runs their callbacks at dump time.
 */
#include "game/foundation/DumpSections.h"

#include "engine/core/Runtime.h"

namespace game {

DumpSections* DumpSections::Current() {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    return runtime ? runtime->FindModule<DumpSections>() : nullptr;
}

void DumpSections::WriteInto(nlohmann::ordered_json& dump) const {
    // A repeated name replaces the earlier value but keeps its place.
    for (const auto& [name, section] : sections_) dump[name] = section();
}

}  // namespace game
