#include "services/analytics/DesktopAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "services/analytics/AnalyticsRecord.h"

namespace services {

void DesktopAnalytics::Awake() { engine::Services::Register<IAnalytics>(*this); }

void DesktopAnalytics::OnDestroy() { engine::Services::Unregister<IAnalytics>(*this); }

void DesktopAnalytics::Initialize() {
    if (initializedAt_) return;
    initializedAt_ = engine::Time::RealtimeSinceStartup();
    remoteValues_ = RemoteConfigFile::Load(_remoteConfig);
    engine::Log::Info("Analytics: desktop analytics started, {} remote values, ready in {} s{}", remoteValues_.size(),
                      _remoteConfigDelay, _gameKey.empty() ? "; no game key is set" : "");
}

void DesktopAnalytics::DesignEvent(std::string_view name) { log_.Append(AnalyticsRecord::Design(name, std::nullopt)); }

void DesktopAnalytics::DesignEvent(std::string_view name, double value) {
    log_.Append(AnalyticsRecord::Design(name, value));
}

void DesktopAnalytics::ProgressionEvent(ProgressionStatus status, std::string_view name) {
    log_.Append(AnalyticsRecord::Progression(status, name));
}

void DesktopAnalytics::ResourceEvent(ResourceFlow flow, std::string_view currency, float amount,
                                     std::string_view itemType, std::string_view itemId) {
    log_.Append(AnalyticsRecord::Resource(flow, currency, amount, itemType, itemId));
}

void DesktopAnalytics::BusinessEvent(std::string_view currency, int amount, std::string_view itemType,
                                     std::string_view itemId, std::string_view cartType) {
    log_.Append(AnalyticsRecord::Business(currency, amount, itemType, itemId, cartType));
}

void DesktopAnalytics::AdEvent(AdAction action, AdType type, std::string_view network, std::string_view placement) {
    log_.Append(AnalyticsRecord::Ad(action, type, network, placement));
}

bool DesktopAnalytics::IsRemoteConfigsReady() {
    return initializedAt_ && engine::Time::RealtimeSinceStartup() - *initializedAt_ >= _remoteConfigDelay;
}

std::optional<std::string> DesktopAnalytics::GetRemoteConfigsValue(std::string_view key) {
    if (!IsRemoteConfigsReady()) return std::nullopt;
    auto it = remoteValues_.find(key);
    if (it == remoteValues_.end()) return std::nullopt;
    return it->second;
}

}  // namespace services
