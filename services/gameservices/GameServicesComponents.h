#pragma once

namespace engine {
class ComponentRegistry;
}

namespace services {

// Registers the gameservices service components that data may name.
void RegisterGameServicesComponents(engine::ComponentRegistry& registry);

}  // namespace services
