#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticRegistry.h"

#include <string>
#include <string_view>

namespace game {

// Whether the player is in Iran: the IP-geolocation service's country code, with the
// device's time zone as the fallback when the service names another country. One instance
// lives for the whole process (it survives scene loads); a later copy destroys its own object.
class LocationChecker final : public engine::ComponentOf<LocationChecker> {
public:
    // The geolocation service's JSON endpoint (a reply with "status" and "countryCode").
    std::string _geoDataApiAddress;
    float _requestTimeoutSeconds = 10.0f;

    // The stored instance, else the first one in the loaded scenes.
    static LocationChecker* Instance();
    static bool IsPlayerInIran() { return *_isPlayerInIran; }

    void Awake() override;
    void OnDestroy() override;

    // Looks the player up; `afterCheckAction` once it is known, `checkFailedAction` when the
    // lookup failed in any way (no address, no reply, an unsuccessful or unreadable one).
    void CheckIfLocationIsIran(engine::Action<> afterCheckAction, engine::Action<> checkFailedAction);
    static bool CheckDeviceTimeZoneIsInIran();
    // The test behind it: a daylight name "+0430" or one holding "Iran", or a base offset of
    // 3 h 30 min east of UTC.
    static bool TimeZoneIsInIran(std::string_view daylightName, long baseUtcOffsetSeconds);

private:
    static engine::RegisteredStatic<engine::Ref<LocationChecker>> _Instance;
    static engine::RegisteredStatic<bool> _isPlayerInIran;

    void OnGeoData(const std::string& body);
    void OnGeoDataFailed(const std::string& error);

    engine::Action<> AfterCheckAction;
    engine::Action<> CheckFailedAction;
};

}  // namespace game
