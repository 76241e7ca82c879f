#pragma once

#include "services/analytics/IAnalytics.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace services {

// Each analytics event as one JSON record, the same for the desktop log and the scripted
// double: "kind" first, then the event's own fields, enumerations by member name.
class AnalyticsRecord {
public:
    static nlohmann::ordered_json Design(std::string_view name, std::optional<double> value);
    static nlohmann::ordered_json Progression(ProgressionStatus status, std::string_view name);
    static nlohmann::ordered_json Resource(ResourceFlow flow, std::string_view currency, float amount,
                                           std::string_view itemType, std::string_view itemId);
    static nlohmann::ordered_json Business(std::string_view currency, int amount, std::string_view itemType,
                                           std::string_view itemId, std::string_view cartType);
    static nlohmann::ordered_json Ad(AdAction action, AdType type, std::string_view network,
                                     std::string_view placement);
};

}  // namespace services
