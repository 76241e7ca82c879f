/*
 * Adds both game-services components to the registry under their class names. The desktop one
 * exposes its sign-in delay, held to 0 or more, and its online switch; the scripted one has no
 * fields and is set up in code.
 */
#include "services/gameservices/GameServicesComponents.h"

#include "engine/prefab/ComponentRegistry.h"
#include "services/gameservices/DesktopGameServices.h"
#include "services/gameservices/ScriptedGameServices.h"

namespace services {

void RegisterGameServicesComponents(engine::ComponentRegistry& registry) {
    registry.Add<DesktopGameServices>("DesktopGameServices")
        .Field("_signInDelay", &DesktopGameServices::_signInDelay, engine::AtLeast(0.0f))
        .Field("_networkReachable", &DesktopGameServices::_networkReachable);
    registry.Add<ScriptedGameServices>("ScriptedGameServices");
}

}  // namespace services
