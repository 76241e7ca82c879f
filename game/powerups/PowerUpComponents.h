#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace game {

class DumpSections;

// Registers the power-up manager, its buttons and cards, and the effects.
void RegisterPowerUpComponents(engine::ComponentRegistry& registry);
// Adds the "powerups" section.
void RegisterPowerUpDump(DumpSections& sections);

}  // namespace game
