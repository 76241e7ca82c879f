#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

class DumpSections;

// Registers the persistence component types that data may name.
void RegisterPersistenceComponents(engine::ComponentRegistry& registry);
// Adds the persistence sections of the state dump.
void RegisterPersistenceDump(DumpSections& sections);

}  // namespace game
