#pragma once

#include "engine/core/Component.h"
#include "services/analytics/AnalyticsService.h"
#include "services/common/JsonLinesFile.h"

#include <string>

namespace services {

// The analytics service on the desktop, where no analytics server is reached: every event is
// one JSON line in "analytics.log" in the save folder, and the remote configuration is a data
// file, readable a set span of real time after the first Initialize, so that the callers'
// polling runs as it does on the phone.
class DesktopAnalytics final : public engine::ComponentOf<DesktopAnalytics>, public AnalyticsService {
public:
    static constexpr const char* kLogFile = "analytics.log";

    // The service's keys: settings of the build, empty unless set, never logged or written.
    std::string _gameKey;
    std::string _secretKey;
    // The data file of the remote configuration.
    std::string _remoteConfig = "config/RemoteConfig";
    // Real seconds from the first Initialize until the remote configuration is ready.
    float _remoteConfigDelay = 0.5f;

    // The IAnalytics service while it lives.
    void Awake() override;
    void OnDestroy() override;

    // Only the first call in a run starts the service; later ones change nothing.
    void Initialize() override;

private:
    void Record(const nlohmann::ordered_json& event) override { log_.Append(event); }

    JsonLinesFile log_{kLogFile, "Analytics"};
};

}  // namespace services
