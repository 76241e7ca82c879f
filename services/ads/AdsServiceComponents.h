#pragma once

namespace engine {
class ComponentRegistry;
}

namespace services {

// Registers the ad service components that data may name: the desktop test ad network and
// its overlay.
void RegisterAdsServiceComponents(engine::ComponentRegistry& registry);

}  // namespace services
