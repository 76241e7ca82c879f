#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

class DumpSections;

// Registers the progression component types that data may name.
void RegisterProgressionComponents(engine::ComponentRegistry& registry);
// Adds the progression sections of the state dump.
void RegisterProgressionDump(DumpSections& sections);

}  // namespace game
