#pragma once

#include "engine/core/Component.h"
#include "services/attribution/IAttribution.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace services {

// An attribution double for tests: it records every event as the record the desktop log
// writes, without the time, and the last push token in full.
class ScriptedAttribution final : public engine::ComponentOf<ScriptedAttribution>, public IAttribution {
public:
    // The IAttribution service while it lives.
    void Awake() override;
    void OnDestroy() override;

    const std::vector<nlohmann::ordered_json>& events() const { return events_; }
    const std::string& pushToken() const { return pushToken_; }

    void CustomEvent(std::string_view identifier, const std::map<std::string, std::string>& attributes) override;
    void Revenue(std::string_view identifier, double amount, int currency, std::string_view orderId) override;
    void SetPushToken(std::string_view token) override;

private:
    std::vector<nlohmann::ordered_json> events_;
    std::string pushToken_;
};

}  // namespace services
