/*
 * Asks the ads service whether a rewarded video is ready and, once the offer is taken, gives it
 * the callbacks and shows the ad.
 */
#include "game/progression/RewardedDoubleOffer.h"

#include "engine/core/Services.h"
#include "game/services/IAds.h"

namespace game {

namespace {
// The rewarded-ad unit of a doubled reward.
constexpr int kDoubleRewardUnit = 1;
}  // namespace

bool RewardedDoubleOffer::Offered() const {
    if (_ended) return false;
    auto ads = engine::Services::Get<IAds>();
    return ads && ads->IsThereAnyVideo(AdsType::rewarded);
}

void RewardedDoubleOffer::Take(engine::Action<> completed, const engine::Action<>& failed) {
    if (_ended) return;
    // Set before the service is called, so a callback that asks for the offer again finds it gone.
    _ended = true;
    auto ads = engine::Services::Get<IAds>();
    if (!ads) {
        failed();
        return;
    }
    // The callbacks must be in place before ShowAd, whose ad may end at once.
    ads->SetVideoCallbacks(std::move(completed), failed, failed);
    ads->ShowAd(AdsType::rewarded, kDoubleRewardUnit);
}

}  // namespace game
