/*
 * Builds the records as ordered_json, which keeps the keys in the order written here, so "kind"
 * comes first and tells a reader which keys follow.
 */
#include "services/attribution/AttributionRecord.h"

namespace services {

nlohmann::ordered_json AttributionRecord::Custom(std::string_view identifier,
                                                 const std::map<std::string, std::string>& attributes) {
    // A braced list made up of pairs that start with a string becomes a JSON object, not an array.
    return {{"kind", "custom"}, {"identifier", identifier}, {"attributes", attributes}};
}

nlohmann::ordered_json AttributionRecord::Revenue(std::string_view identifier, double amount, int currency,
                                                  std::string_view orderId) {
    return {{"kind", "revenue"}, {"identifier", identifier}, {"amount", amount}, {"currency", currency}, {"orderId", orderId}};
}

nlohmann::ordered_json AttributionRecord::PushToken(std::string_view token) {
    return {{"kind", "pushToken"}, {"present", !token.empty()}};
}

}  // namespace services
