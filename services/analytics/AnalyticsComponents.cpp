#include "services/analytics/AnalyticsComponents.h"

#include "engine/prefab/ComponentRegistry.h"

namespace services {

void RegisterAnalyticsComponents(engine::ComponentRegistry&) {}

}  // namespace services
