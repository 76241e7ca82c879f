/*
 * Makes the two analytics components known to the component registry by name, together with the
 * fields of the desktop one.
 */
#include "services/analytics/AnalyticsComponents.h"

#include "engine/prefab/ComponentRegistry.h"
#include "services/analytics/DesktopAnalytics.h"
#include "services/analytics/ScriptedAnalytics.h"

namespace services {

void RegisterAnalyticsComponents(engine::ComponentRegistry& registry) {
    // The delay is a wait in seconds, hence its lower bound of zero; ScriptedAnalytics is added
    // without fields.
    registry.Add<DesktopAnalytics>("DesktopAnalytics")
        .Field("_gameKey", &DesktopAnalytics::_gameKey)
        .Field("_secretKey", &DesktopAnalytics::_secretKey)
        .Field("_remoteConfig", &DesktopAnalytics::_remoteConfig)
        .Field("_remoteConfigDelay", &DesktopAnalytics::_remoteConfigDelay, engine::AtLeast(0.0f));
    registry.Add<ScriptedAnalytics>("ScriptedAnalytics");
}

}  // namespace services
