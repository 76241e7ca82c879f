/*
 * Binds the names and field keys that prefab data uses to the members of the test ad network and
 * its overlay card.
 */
#include "services/ads/AdsServiceComponents.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RtlText.h"
#include "services/ads/TestAdNetwork.h"
#include "services/ads/TestAdOverlay.h"

namespace services {

void RegisterAdsServiceComponents(engine::ComponentRegistry& registry) {
    // A data file can set either time to zero but not below it, because both are used as delays.
    // With 0 for `_showSeconds`, a show on its default timing ends in the same step that puts its
    // card up.
    registry.Add<TestAdNetwork>("TestAdNetwork")
        .Field("_loadSeconds", &TestAdNetwork::_loadSeconds, engine::AtLeast(0.0f))
        .Field("_showSeconds", &TestAdNetwork::_showSeconds, engine::AtLeast(0.0f))
        .Field("_cardPrefab", &TestAdNetwork::_cardPrefab)
        .Field("_tapsellInterstitialZones", &TestAdNetwork::_tapsellInterstitialZones);
    using O = TestAdOverlay;
    registry.Add<O>("TestAdOverlay")
        .Field("_card", &O::_card)
        .Field("_networkLabel", &O::_networkLabel)
        .Field("_unitLabel", &O::_unitLabel)
        .Field("_countdownLabel", &O::_countdownLabel)
        .Field("_closeButton", &O::_closeButton)
        .Field("_banner", &O::_banner)
        .Field("_bannerLabel", &O::_bannerLabel);
}

}  // namespace services
