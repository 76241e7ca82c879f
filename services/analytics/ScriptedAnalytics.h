#pragma once

#include "engine/core/Component.h"
#include "services/analytics/IAnalytics.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace services {

// An analytics double for tests: it records every event (as the records the desktop log
// writes, without the time) and serves scripted remote values, ready as scripted.
class ScriptedAnalytics final : public engine::ComponentOf<ScriptedAnalytics>, public IAnalytics {
public:
    // The IAnalytics service while it lives.
    void Awake() override;
    void OnDestroy() override;

    // Ready `realSeconds` after the first Initialize (at first: at once).
    void ScriptReadyAfter(double realSeconds);
    // Never ready, whatever is asked.
    void ScriptNeverReady();
    void SetRemoteValue(std::string key, std::string value) { values_.insert_or_assign(std::move(key), std::move(value)); }
    void RemoveRemoteValue(std::string_view key);

    int initializeCalls() const { return initializeCalls_; }
    const std::vector<nlohmann::ordered_json>& events() const { return events_; }
    // The names of the design events, in order.
    std::vector<std::string> DesignEventNames() const;

    void Initialize() override;
    void DesignEvent(std::string_view name) override;
    void DesignEvent(std::string_view name, double value) override;
    void ProgressionEvent(ProgressionStatus status, std::string_view name) override;
    void ResourceEvent(ResourceFlow flow, std::string_view currency, float amount, std::string_view itemType,
                       std::string_view itemId) override;
    void BusinessEvent(std::string_view currency, int amount, std::string_view itemType, std::string_view itemId,
                       std::string_view cartType) override;
    void AdEvent(AdAction action, AdType type, std::string_view network, std::string_view placement) override;

    bool IsRemoteConfigsReady() override;
    std::optional<std::string> GetRemoteConfigsValue(std::string_view key) override;

private:
    // None: never ready.
    std::optional<double> readyAfter_ = 0.0;
    std::optional<double> initializedAt_;
    int initializeCalls_ = 0;
    std::map<std::string, std::string, std::less<>> values_;
    std::vector<nlohmann::ordered_json> events_;
};

}  // namespace services
