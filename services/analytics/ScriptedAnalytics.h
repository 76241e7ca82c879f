#pragma once

#include "engine/core/Component.h"
#include "services/analytics/AnalyticsService.h"

#include <string>
#include <vector>

namespace services {

// An analytics double for tests: it records every event (as the records the desktop log
// writes, without the time) and serves scripted remote values, ready as scripted.
class ScriptedAnalytics final : public engine::ComponentOf<ScriptedAnalytics>, public AnalyticsService {
public:
    // The IAnalytics service while it lives.
    void Awake() override;
    void OnDestroy() override;

    // Ready `realSeconds` after the first Initialize (at first: at once).
    void ScriptReadyAfter(double realSeconds) { readyAfter_ = realSeconds; }
    // Never ready, whatever is asked.
    void ScriptNeverReady() { readyAfter_.reset(); }
    void SetRemoteValue(std::string key, std::string value);
    void RemoveRemoteValue(std::string_view key);

    int initializeCalls() const { return initializeCalls_; }
    const std::vector<nlohmann::ordered_json>& events() const { return events_; }
    // The names of the design events, in order.
    std::vector<std::string> DesignEventNames() const;

    void Initialize() override;

private:
    void Record(const nlohmann::ordered_json& event) override { events_.push_back(event); }

    int initializeCalls_ = 0;
    std::vector<nlohmann::ordered_json> events_;
};

}  // namespace services
