/*
 * Serves as the IAnalytics service from Awake to OnDestroy and loads the remote values on the
 * first Initialize.
 */
#include "services/analytics/DesktopAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "services/analytics/RemoteConfigFile.h"

namespace services {

void DesktopAnalytics::Awake() { engine::Services::Register<IAnalytics>(*this); }

void DesktopAnalytics::OnDestroy() { engine::Services::Unregister<IAnalytics>(*this); }

void DesktopAnalytics::Initialize() {
    if (!StartOnce()) return;
    // The values are loaded right away; this delay is what keeps IsRemoteConfigsReady false for a
    // while.
    readyAfter_ = _remoteConfigDelay;
    remoteValues_ = RemoteConfigFile::Load(_remoteConfig);
    engine::Log::Info("Analytics: desktop analytics started, {} remote values, ready in {} s{}", remoteValues_.size(),
                      _remoteConfigDelay, _gameKey.empty() ? "; no game key is set" : "");
}

}  // namespace services
