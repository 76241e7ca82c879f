#pragma once

#include "engine/core/Component.h"
#include "game/services/ISpecialAdOffers.h"

namespace game {

// Until the special ad offers exist: no ad can be shown on the desktop, so every coin ad
// fails at once (its failure action runs).
class SpecialAdOffersStandIn final : public engine::ComponentOf<SpecialAdOffersStandIn>, public ISpecialAdOffers {
public:
    // The SpecialAdOffers service while it lives.
    void Awake() override;
    void OnDestroy() override;

    int _defaultValueForCoinOffer = 20;

    void ShowAdForCoins(engine::Action<> OnCompelete, engine::Action<> OnFail) override;
    int DefaultValueForCoinOffer() override { return _defaultValueForCoinOffer; }
};

}  // namespace game
