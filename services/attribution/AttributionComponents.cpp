#include "services/attribution/AttributionComponents.h"

#include "engine/prefab/ComponentRegistry.h"

namespace services {

void RegisterAttributionComponents(engine::ComponentRegistry&) {}

}  // namespace services
