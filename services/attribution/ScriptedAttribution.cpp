/*
 * Serves as IAttribution from Awake to OnDestroy and keeps the events in memory, in the order of
 * the calls, built by the same AttributionRecord methods as the desktop log's.
 */
#include "services/attribution/ScriptedAttribution.h"

#include "engine/core/Services.h"
#include "services/attribution/AttributionRecord.h"

namespace services {

void ScriptedAttribution::Awake() { engine::Services::Register<IAttribution>(*this); }

void ScriptedAttribution::OnDestroy() { engine::Services::Unregister<IAttribution>(*this); }

void ScriptedAttribution::CustomEvent(std::string_view identifier, const std::map<std::string, std::string>& attributes) {
    events_.push_back(AttributionRecord::Custom(identifier, attributes));
}

void ScriptedAttribution::Revenue(std::string_view identifier, double amount, int currency, std::string_view orderId) {
    events_.push_back(AttributionRecord::Revenue(identifier, amount, currency, orderId));
}

void ScriptedAttribution::SetPushToken(std::string_view token) {
    events_.push_back(AttributionRecord::PushToken(token));
    // The record says only whether a token was given, so the text is kept here; an empty token
    // clears the one before.
    pushToken_ = token;
}

}  // namespace services
