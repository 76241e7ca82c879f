#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <string_view>

namespace services {

// Each attribution event as one JSON record, the same for the desktop log and the scripted
// double. The push token is a credential of the device: only its presence is recorded.
class AttributionRecord {
public:
    static nlohmann::ordered_json Custom(std::string_view identifier, const std::map<std::string, std::string>& attributes);
    static nlohmann::ordered_json Revenue(std::string_view identifier, double amount, int currency, std::string_view orderId);
    static nlohmann::ordered_json PushToken(std::string_view token);
};

}  // namespace services
