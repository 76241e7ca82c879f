#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the interface's component types (popups, the general popups, the main
// interface, item cards and buttons) with their data names and fields.
void RegisterInterfaceComponents(engine::ComponentRegistry& registry);

}  // namespace game
