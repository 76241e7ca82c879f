#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

class DumpSections;

// Registers the startup component types that data may name.
void RegisterStartupComponents(engine::ComponentRegistry& registry);
// Adds the startup sections of the state dump.
void RegisterStartupDump(DumpSections& sections);

}  // namespace game
