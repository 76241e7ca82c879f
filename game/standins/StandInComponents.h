#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the stand-ins for the subsystems that are not built yet.
void RegisterStandInComponents(engine::ComponentRegistry& registry);

}  // namespace game
