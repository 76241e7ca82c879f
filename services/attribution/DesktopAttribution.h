#pragma once

#include "engine/core/Component.h"
#include "services/attribution/IAttribution.h"
#include "services/common/JsonLinesFile.h"

#include <string>

namespace services {

// The attribution service on the desktop: every event is one JSON line in "attribution.log"
// in the save folder.
class DesktopAttribution final : public engine::ComponentOf<DesktopAttribution>, public IAttribution {
public:
    static constexpr const char* kLogFile = "attribution.log";

    // The service's application id: a setting of the build, empty unless set, never logged
    // or written.
    std::string _appId;

    // The IAttribution service while it lives.
    void Awake() override;
    void OnDestroy() override;

    void CustomEvent(std::string_view identifier, const std::map<std::string, std::string>& attributes) override;
    void Revenue(std::string_view identifier, double amount, int currency, std::string_view orderId) override;
    void SetPushToken(std::string_view token) override;

private:
    JsonLinesFile log_{kLogFile, "Attribution"};
};

}  // namespace services
