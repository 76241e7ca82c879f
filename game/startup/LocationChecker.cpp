/*
 * Decides whether the player is in Iran from a geolocation reply, with the device's time zone as a
 * second test. CheckIfLocationIsIran stores two callbacks and sends the request; OnGeoData or
 * OnGeoDataFailed then runs one of them. The result is a static flag, false from the start of a
 * check until a successful reply sets it, so it is meaningful only once the success callback runs.
 */
#include "game/startup/LocationChecker.h"

#include "engine/core/Debugger.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Objects.h"
#include "game/startup/Network.h"

#include <nlohmann/json.hpp>

#include <ctime>

namespace game {
namespace {
constexpr long kIranBaseOffsetSeconds = 3 * 3600 + 30 * 60;

// An absent member and one that is not a string both read as empty text: a missing status counts
// as unsuccessful, and a missing country code leads on to the time zone test.
std::string TextMember(const nlohmann::json& reply, const char* name) {
    const auto member = reply.find(name);
    return member != reply.end() && member->is_string() ? member->get<std::string>() : std::string();
}
}  // namespace

engine::RegisteredStatic<engine::Ref<LocationChecker>> LocationChecker::_Instance;
engine::RegisteredStatic<bool> LocationChecker::_isPlayerInIran{false};

LocationChecker* LocationChecker::Instance() {
    if (LocationChecker* checker = _Instance->Get()) return checker;
    return engine::FindObjectOfType<LocationChecker>();
}

void LocationChecker::Awake() {
    if (_Instance->Get()) {
        engine::Destroy(gameObject());
        return;
    }
    *_Instance = engine::Ref<LocationChecker>(*this);
    engine::DontDestroyOnLoad(gameObject());
}

void LocationChecker::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here and must leave the stored instance in
    // place.
    if (_Instance->Get() == this) *_Instance = nullptr;
}

void LocationChecker::CheckIfLocationIsIran(engine::Action<> afterCheckAction, engine::Action<> checkFailedAction) {
    *_isPlayerInIran = false;
    // Only one pair of callbacks is kept, so checks must not overlap.
    AfterCheckAction = std::move(afterCheckAction);
    CheckFailedAction = std::move(checkFailedAction);
    engine::Debugger::Log("Getting Geo Data...");
    // Without an address the failure callback runs before this call returns.
    if (_geoDataApiAddress.empty()) {
        OnGeoDataFailed("no geolocation address");
        return;
    }
    Network::Get(_geoDataApiAddress, engine::Action<const std::string&>(this, &LocationChecker::OnGeoData),
                 engine::Action<const std::string&>(this, &LocationChecker::OnGeoDataFailed), _requestTimeoutSeconds);
}

void LocationChecker::OnGeoData(const std::string& body) {
    // With exceptions turned off, unreadable text gives a discarded value instead of throwing.
    const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) {
        engine::Debugger::LogError("Could not get geo data: the reply is not a JSON object");
        CheckFailedAction();
        return;
    }
    if (TextMember(reply, "status") != "success") {
        engine::Debugger::LogError("Unsuccessful geo data request: " + body);
        CheckFailedAction();
        return;
    }
    engine::Debugger::Log("Got player geo data:   " + body);
    *_isPlayerInIran = TextMember(reply, "countryCode") == "IR" || CheckDeviceTimeZoneIsInIran();
    engine::Debugger::Log(std::string("Player is in ") + (*_isPlayerInIran ? "Iran" : "Kharej"));
    AfterCheckAction();
}

void LocationChecker::OnGeoDataFailed(const std::string& error) {
    engine::Debugger::Log("Failed Getting Geo Data: " + error);
    CheckFailedAction();
}

bool LocationChecker::CheckDeviceTimeZoneIsInIran() {
    tzset();
    const std::string daylight = tzname[1] ? tzname[1] : "";
    // `timezone` is the standard (non-summer) offset in seconds west of UTC.
    const long baseOffset = -timezone;
    engine::Debugger::Log("TimeZoneInfo DaylightName: " + daylight + " StandardName: " + (tzname[0] ? tzname[0] : "") +
                          " BaseUtcOffset: " + std::to_string(baseOffset));
    return TimeZoneIsInIran(daylight, baseOffset);
}

// The name "+0430" must match whole, while "Iran" may stand anywhere in it. For a zone 3 h 30 min
// east of UTC `timezone` is -12600, so the caller passes 12600 and the offset matches whatever the
// name.
bool LocationChecker::TimeZoneIsInIran(std::string_view daylightName, long baseUtcOffsetSeconds) {
    return daylightName == "+0430" || daylightName.find("Iran") != std::string_view::npos ||
           baseUtcOffsetSeconds == kIranBaseOffsetSeconds;
}

}  // namespace game
