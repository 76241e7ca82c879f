/*
 * Answers as the ISpecialAdOffers service between Awake and OnDestroy; a request for a coin ad
 * runs the failure action before the call returns and drops the completion action.
 */
#include "game/standins/SpecialAdOffersStandIn.h"

#include "engine/core/Services.h"
#include "engine/core/Log.h"

namespace game {

void SpecialAdOffersStandIn::Awake() { engine::Services::Register<ISpecialAdOffers>(*this); }

void SpecialAdOffersStandIn::OnDestroy() { engine::Services::Unregister<ISpecialAdOffers>(*this); }

void SpecialAdOffersStandIn::ShowAdForCoins(engine::Action<> OnCompelete, engine::Action<> OnFail) {
    (void)OnCompelete;
    engine::Log::Info("Special ad offers stand-in: ShowAdForCoins, no ad on this platform");
    OnFail();
}

}  // namespace game
