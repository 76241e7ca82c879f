#include "services/analytics/ScriptedAnalytics.h"

#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "services/analytics/AnalyticsRecord.h"

namespace services {

void ScriptedAnalytics::Awake() { engine::Services::Register<IAnalytics>(*this); }

void ScriptedAnalytics::OnDestroy() { engine::Services::Unregister<IAnalytics>(*this); }

void ScriptedAnalytics::ScriptReadyAfter(double realSeconds) { readyAfter_ = realSeconds; }

void ScriptedAnalytics::ScriptNeverReady() { readyAfter_.reset(); }

void ScriptedAnalytics::RemoveRemoteValue(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

std::vector<std::string> ScriptedAnalytics::DesignEventNames() const {
    std::vector<std::string> names;
    for (const auto& event : events_) {
        if (event["kind"] == "design") names.push_back(event["name"].get<std::string>());
    }
    return names;
}

void ScriptedAnalytics::Initialize() {
    ++initializeCalls_;
    if (!initializedAt_) initializedAt_ = engine::Time::RealtimeSinceStartup();
}

void ScriptedAnalytics::DesignEvent(std::string_view name) { events_.push_back(AnalyticsRecord::Design(name, std::nullopt)); }

void ScriptedAnalytics::DesignEvent(std::string_view name, double value) {
    events_.push_back(AnalyticsRecord::Design(name, value));
}

void ScriptedAnalytics::ProgressionEvent(ProgressionStatus status, std::string_view name) {
    events_.push_back(AnalyticsRecord::Progression(status, name));
}

void ScriptedAnalytics::ResourceEvent(ResourceFlow flow, std::string_view currency, float amount,
                                      std::string_view itemType, std::string_view itemId) {
    events_.push_back(AnalyticsRecord::Resource(flow, currency, amount, itemType, itemId));
}

void ScriptedAnalytics::BusinessEvent(std::string_view currency, int amount, std::string_view itemType,
                                      std::string_view itemId, std::string_view cartType) {
    events_.push_back(AnalyticsRecord::Business(currency, amount, itemType, itemId, cartType));
}

void ScriptedAnalytics::AdEvent(AdAction action, AdType type, std::string_view network, std::string_view placement) {
    events_.push_back(AnalyticsRecord::Ad(action, type, network, placement));
}

bool ScriptedAnalytics::IsRemoteConfigsReady() {
    return initializedAt_ && readyAfter_ && engine::Time::RealtimeSinceStartup() - *initializedAt_ >= *readyAfter_;
}

std::optional<std::string> ScriptedAnalytics::GetRemoteConfigsValue(std::string_view key) {
    if (!IsRemoteConfigsReady()) return std::nullopt;
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

}  // namespace services
