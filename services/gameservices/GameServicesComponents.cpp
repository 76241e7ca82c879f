#include "services/gameservices/GameServicesComponents.h"

#include "engine/prefab/ComponentRegistry.h"

namespace services {

void RegisterGameServicesComponents(engine::ComponentRegistry&) {}

}  // namespace services
