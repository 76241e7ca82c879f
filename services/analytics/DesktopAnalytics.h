#pragma once

#include "engine/core/Component.h"
#include "services/analytics/IAnalytics.h"
#include "services/analytics/RemoteConfigFile.h"
#include "services/common/JsonLinesFile.h"

#include <optional>
#include <string>

namespace services {

// The analytics service on the desktop, where no analytics server is reached: every event is
// one JSON line in "analytics.log" in the save folder, and the remote configuration is a data
// file, readable a set span of real time after the first Initialize, so that the callers'
// polling runs as it does on the phone.
class DesktopAnalytics final : public engine::ComponentOf<DesktopAnalytics>, public IAnalytics {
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
    void DesignEvent(std::string_view name) override;
    void DesignEvent(std::string_view name, double value) override;
    void ProgressionEvent(ProgressionStatus status, std::string_view name) override;
    void ResourceEvent(ResourceFlow flow, std::string_view currency, float amount, std::string_view itemType,
                       std::string_view itemId) override;
    void BusinessEvent(std::string_view currency, int amount, std::string_view itemType, std::string_view itemId,
                       std::string_view cartType) override;
    void AdEvent(AdAction action, AdType type, std::string_view network, std::string_view placement) override;

    bool IsRemoteConfigsReady() override;
    // None while the configuration is not ready, and for a key it does not hold.
    std::optional<std::string> GetRemoteConfigsValue(std::string_view key) override;

private:
    JsonLinesFile log_{kLogFile, "Analytics"};
    // Real time of the first Initialize.
    std::optional<double> initializedAt_;
    RemoteConfigFile::Values remoteValues_;
};

}  // namespace services
