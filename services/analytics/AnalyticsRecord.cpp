/*
 * Builds the JSON object for each kind of analytics event, with no state kept between calls. The
 * Name helpers turn enumerators into text, and the static functions put that text beside the
 * caller's values. The records are ordered_json, which keeps insertion order, so the order of the
 * fields in the code is the order in the output.
 */
#include "services/analytics/AnalyticsRecord.h"

#include "engine/platform/Json.h"

namespace services {
namespace {
// The values start at 1, so a 0 cast to this type matches no case and falls through to
// "Undefined".
std::string_view Name(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
    }
    return "Undefined";
}

std::string_view Name(ResourceFlow flow) {
    switch (flow) {
        case ResourceFlow::Source: return "Source";
        case ResourceFlow::Sink: return "Sink";
    }
    return "Undefined";
}

// "Undefined" stands both for the enumerator of that name and for a number outside the enum; the
// record does not tell them apart.
std::string_view Name(AdAction action) {
    switch (action) {
        case AdAction::Undefined: return "Undefined";
        case AdAction::Clicked: return "Clicked";
        case AdAction::Show: return "Show";
        case AdAction::FailedShow: return "FailedShow";
        case AdAction::RewardReceived: return "RewardReceived";
        case AdAction::Request: return "Request";
        case AdAction::Loaded: return "Loaded";
    }
    return "Undefined";
}

std::string_view Name(AdType type) {
    switch (type) {
        case AdType::Undefined: return "Undefined";
        case AdType::Video: return "Video";
        case AdType::RewardedVideo: return "RewardedVideo";
        case AdType::Playable: return "Playable";
        case AdType::Interstitial: return "Interstitial";
        case AdType::OfferWall: return "OfferWall";
        case AdType::Banner: return "Banner";
    }
    return "Undefined";
}
}  // namespace

nlohmann::ordered_json AnalyticsRecord::Design(std::string_view name, std::optional<double> value) {
    nlohmann::ordered_json record = {{"kind", "design"}, {"name", name}};
    // Without a value the key is absent, so an event sent with 0 still differs from one sent with
    // none.
    if (value) record["value"] = *value;
    return record;
}

nlohmann::ordered_json AnalyticsRecord::Progression(ProgressionStatus status, std::string_view name) {
    return {{"kind", "progression"}, {"status", Name(status)}, {"name", name}};
}

nlohmann::ordered_json AnalyticsRecord::Resource(ResourceFlow flow, std::string_view currency, float amount,
                                                 std::string_view itemType, std::string_view itemId) {
    // A float stored directly would widen to double, and 0.1f would be dumped as
    // 0.10000000149011612; the amount goes through Json::Compact instead.
    return {{"kind", "resource"}, {"flow", Name(flow)},       {"currency", currency},
            {"amount", engine::Json::Compact(amount)}, {"itemType", itemType}, {"itemId", itemId}};
}

nlohmann::ordered_json AnalyticsRecord::Business(std::string_view currency, int amount, std::string_view itemType,
                                                 std::string_view itemId, std::string_view cartType) {
    // The amount is an int here, so it goes in as it is, unlike the float of Resource.
    return {{"kind", "business"}, {"currency", currency}, {"amount", amount},
            {"itemType", itemType}, {"itemId", itemId},   {"cartType", cartType}};
}

nlohmann::ordered_json AnalyticsRecord::Ad(AdAction action, AdType type, std::string_view network,
                                           std::string_view placement) {
    return {{"kind", "ad"}, {"action", Name(action)}, {"adType", Name(type)}, {"network", network}, {"placement", placement}};
}

}  // namespace services
