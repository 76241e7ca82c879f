#pragma once

#include "engine/core/Action.h"

namespace game {

// The special ad offers as the table sees them.
class ISpecialAdOffers {
public:
    virtual ~ISpecialAdOffers() = default;
    // Shows a rewarded ad; the offer grants the coins itself when the ad completes.
    virtual void ShowAdForCoins(engine::Action<> OnCompelete, engine::Action<> OnFail) = 0;
    // How many coins a watched coin ad grants.
    virtual int DefaultValueForCoinOffer() = 0;
};

}  // namespace game
