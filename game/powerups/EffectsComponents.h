#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace game {

// Registers the seven power-up effects.
void RegisterPowerUpEffects(engine::ComponentRegistry& registry);

}  // namespace game
