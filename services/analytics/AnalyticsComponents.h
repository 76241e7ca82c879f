#pragma once

namespace engine {
class ComponentRegistry;
}

namespace services {

// Registers the analytics service components that data may name.
void RegisterAnalyticsComponents(engine::ComponentRegistry& registry);

}  // namespace services
