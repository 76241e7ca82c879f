/*
 * Serves as IAttribution from Awake to OnDestroy and turns each call into an AttributionRecord
 * that it appends to log_ at once. Append returns nothing, so a caller does not learn whether the
 * line was written.
 */
#include "services/attribution/DesktopAttribution.h"

#include "engine/core/Services.h"
#include "services/attribution/AttributionRecord.h"

namespace services {

void DesktopAttribution::Awake() { engine::Services::Register<IAttribution>(*this); }

void DesktopAttribution::OnDestroy() { engine::Services::Unregister<IAttribution>(*this); }

void DesktopAttribution::CustomEvent(std::string_view identifier, const std::map<std::string, std::string>& attributes) {
    log_.Append(AttributionRecord::Custom(identifier, attributes));
}

void DesktopAttribution::Revenue(std::string_view identifier, double amount, int currency, std::string_view orderId) {
    log_.Append(AttributionRecord::Revenue(identifier, amount, currency, orderId));
}

// PushToken reduces the token to whether it is present, so its text does not reach the file.
void DesktopAttribution::SetPushToken(std::string_view token) { log_.Append(AttributionRecord::PushToken(token)); }

}  // namespace services
