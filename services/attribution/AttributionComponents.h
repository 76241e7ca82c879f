#pragma once

namespace engine {
class ComponentRegistry;
}

namespace services {

// Registers the attribution service components that data may name.
void RegisterAttributionComponents(engine::ComponentRegistry& registry);

}  // namespace services
