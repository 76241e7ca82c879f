#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the table's component types (pool, table controller, pusher, coin drop, table
// objects and triggers) with their data names and fields.
void RegisterTableComponents(engine::ComponentRegistry& registry);

}  // namespace game
