/*
 * Turns each event call into a record and hands it straight to the derived class's Record, whether
 * or not StartOnce has been called. The remote values are held back instead: StartOnce notes the
 * time, and reads give nothing until the delay has passed.
 */
#include "services/analytics/AnalyticsService.h"

#include "engine/core/Time.h"
#include "services/analytics/AnalyticsRecord.h"

namespace services {

void AnalyticsService::DesignEvent(std::string_view name) { Record(AnalyticsRecord::Design(name, std::nullopt)); }

void AnalyticsService::DesignEvent(std::string_view name, double value) { Record(AnalyticsRecord::Design(name, value)); }

void AnalyticsService::ProgressionEvent(ProgressionStatus status, std::string_view name) {
    Record(AnalyticsRecord::Progression(status, name));
}

void AnalyticsService::ResourceEvent(ResourceFlow flow, std::string_view currency, float amount,
                                     std::string_view itemType, std::string_view itemId) {
    Record(AnalyticsRecord::Resource(flow, currency, amount, itemType, itemId));
}

void AnalyticsService::BusinessEvent(std::string_view currency, int amount, std::string_view itemType,
                                     std::string_view itemId, std::string_view cartType) {
    Record(AnalyticsRecord::Business(currency, amount, itemType, itemId, cartType));
}

void AnalyticsService::AdEvent(AdAction action, AdType type, std::string_view network, std::string_view placement) {
    Record(AnalyticsRecord::Ad(action, type, network, placement));
}

bool AnalyticsService::IsRemoteConfigsReady() {
    // Both times must be set. Started at 10.0 with a delay of 0.5, this is false at 10.4 and true
    // from 10.5 on.
    return initializedAt_ && readyAfter_ && engine::Time::RealtimeSinceStartup() - *initializedAt_ >= *readyAfter_;
}

std::optional<std::string> AnalyticsService::GetRemoteConfigsValue(std::string_view key) {
    // Values already in the map stay hidden until the wait is over.
    if (!IsRemoteConfigsReady()) return std::nullopt;
    // The map's std::less<> lets it search by string_view without building a string.
    auto it = remoteValues_.find(key);
    if (it == remoteValues_.end()) return std::nullopt;
    return it->second;
}

bool AnalyticsService::StartOnce() {
    // The start time doubles as the "already started" flag, so a repeated call cannot restart the
    // wait.
    if (initializedAt_) return false;
    initializedAt_ = engine::Time::RealtimeSinceStartup();
    return true;
}

}  // namespace services
