/*
 * Adds both attribution components to the registry under their class names; the desktop one also
 * exposes _appId as a field, while the scripted one has no fields.
 */
#include "services/attribution/AttributionComponents.h"

#include "engine/prefab/ComponentRegistry.h"
#include "services/attribution/DesktopAttribution.h"
#include "services/attribution/ScriptedAttribution.h"

namespace services {

void RegisterAttributionComponents(engine::ComponentRegistry& registry) {
    registry.Add<DesktopAttribution>("DesktopAttribution").Field("_appId", &DesktopAttribution::_appId);
    registry.Add<ScriptedAttribution>("ScriptedAttribution");
}

}  // namespace services
