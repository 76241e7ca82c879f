#pragma once

#include <map>
#include <string>
#include <string_view>

namespace services {

// The attribution service: custom and revenue events and the device's push token.
// Found through engine::Services; fire-and-forget.
class IAttribution {
public:
    virtual ~IAttribution() = default;

    virtual void CustomEvent(std::string_view identifier, const std::map<std::string, std::string>& attributes) = 0;
    virtual void Revenue(std::string_view identifier, double amount, int currency, std::string_view orderId) = 0;
    virtual void SetPushToken(std::string_view token) = 0;
};

}  // namespace services
