/*
 * Holds the shared provider code that reads application keys and reloads idle units.
 */
#include "game/ads/AdsProviders.h"

#include "game/ads/AdNetworkKeys.h"

namespace game {

std::string AdsProviders::ReadKey(std::string_view network, std::string_view setting) {
    std::string key = AdNetworkKeys::Read(setting);
    if (key.empty()) {
        engine::Log::Warning("{}: no application key in the setting \"{}\"; the provider stays inactive", network,
                             setting);
    }
    return key;
}

void AdsProviders::ReloadIdleUnits() {
    for (const AdsType type : {AdsType::rewarded, AdsType::interstetial}) {
        // IdleUnits returns a separate list, so loads may change the units meanwhile. This LoadAd
        // passes no callbacks, which leaves the recorded ones in place.
        for (const int index : IdleUnits(type)) LoadAd(type, index);
    }
}

}  // namespace game
