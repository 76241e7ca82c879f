/*
 * Gathers the dump's ad-offer and activity parts by looking the managers up in the scene on each
 * call, so no reference is kept between dumps.
 */
#include "game/progression/AdOffersDump.h"

#include "engine/core/ObjectQueries.h"
#include "game/progression/IdleAdManager.h"
#include "game/progression/PlayerActivityManager.h"
#include "game/progression/SpecialAdsOfferManager.h"

namespace game {

nlohmann::ordered_json AdOffersDump::AdOffers() {
    const SpecialAdsOfferManager* offers = engine::FindObjectOfType<SpecialAdsOfferManager>();
    return offers ? offers->Dump() : nullptr;
}

nlohmann::ordered_json AdOffersDump::Activity() {
    const PlayerActivityManager* activity = engine::FindObjectOfType<PlayerActivityManager>();
    if (!activity) return nullptr;
    // The idle manager is optional: without it the section is still written, with a timer of 0 and
    // idleAdEnabled false.
    const IdleAdManager* idle = engine::FindObjectOfType<IdleAdManager>();
    return {{"idleTimer", idle ? idle->IdleTimer() : 0.0f},
            {"deactivityTimer", activity->DeactivityTimer()},
            {"idleAdEnabled", idle && idle->_idleAdEnabled}};
}

}  // namespace game
