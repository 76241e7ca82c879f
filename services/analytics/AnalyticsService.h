#pragma once

#include "services/analytics/IAnalytics.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>

namespace services {

// What the desktop analytics and its test double share: each event becomes its
// AnalyticsRecord, handed to Record; the remote values are readable once `readyAfter_` real
// seconds have passed since the first Initialize (never while it is none).
class AnalyticsService : public IAnalytics {
public:
    void DesignEvent(std::string_view name) final;
    void DesignEvent(std::string_view name, double value) final;
    void ProgressionEvent(ProgressionStatus status, std::string_view name) final;
    void ResourceEvent(ResourceFlow flow, std::string_view currency, float amount, std::string_view itemType,
                       std::string_view itemId) final;
    void BusinessEvent(std::string_view currency, int amount, std::string_view itemType, std::string_view itemId,
                       std::string_view cartType) final;
    void AdEvent(AdAction action, AdType type, std::string_view network, std::string_view placement) final;

    bool IsRemoteConfigsReady() final;
    // None while the configuration is not ready, and for a key it does not hold.
    std::optional<std::string> GetRemoteConfigsValue(std::string_view key) final;

protected:
    virtual void Record(const nlohmann::ordered_json& event) = 0;
    // True for the first call of the run, which starts the wait for the remote values.
    bool StartOnce();

    std::optional<double> readyAfter_ = 0.0;
    std::map<std::string, std::string, std::less<>> remoteValues_;

private:
    // Real time of the first Initialize.
    std::optional<double> initializedAt_;
};

}  // namespace services
