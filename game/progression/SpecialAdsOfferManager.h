#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/BoolVariable.h"
#include "game/services/ISpecialAdOffers.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace game {

class AdsOfferButtons;
class RewardManager;

// Now and then one timed offer button on the main page: tapped, it plays a rewarded ad and,
// once the ad completes, drops a prize or a special coin. It also serves the coins-for-an-ad
// offer of the drop system's popup shown when the player is out of coins.
//
// Phases alternate: a wait of _offerRefreshTime, then a phase of _offerOnScreenTime that may
// show a button. A phase's time counts only while the player can see it (the main page, no
// gameplay pause), as the button's bar does, so an offer never runs out unseen.
//
// The ISpecialAdOffers service while it lives.
class SpecialAdsOfferManager final : public engine::ComponentOf<SpecialAdsOfferManager>, public ISpecialAdOffers {
public:
    // What an offer button gives once its ad completes.
    enum class Offer { Collectable, SpecialCoin };

    // One offer button and its operation.
    struct OfferButton {
        engine::Ref<AdsOfferButtons> Button;
        Offer Operation = Offer::Collectable;
    };

    // The rewarded-ad unit of every special offer.
    static constexpr int kAdUnit = 1;

    engine::Ref<BoolVariable> _specialOffersEnabled;
    engine::Ref<BoolVariable> _gamePlayPause;
    float _offerRefreshTime = 60.0f;   // seconds between two phases
    float _offerOnScreenTime = 15.0f;  // seconds of a phase
    float _chanceOfDisplay = 50.0f;    // percent of phases that show a button
    engine::Ref<RewardManager> _rewardManager;
    std::vector<OfferButton> _offers;
    int _defaultValueForCoinOffer = 20;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void ShowAdForCoins(engine::Action<> OnCompelete, engine::Action<> OnFail) override;
    int DefaultValueForCoinOffer() override { return _defaultValueForCoinOffer; }

    void showAdForCollectable();
    void showAdForSpecialCoin();
    // Whether a phase whose draw (0 to 100) came out so shows a button at that chance.
    static bool ShowsAt(float chance, float draw);
    void HideOffers();
    void RefreshSpecialOffer();
    void OfferHandler(float deltaTime);

    bool IsAnyOfferActive() const { return _isAnyOfferActive; }
    float Timer() const { return _timer; }
    // The offer button on screen, if any.
    const AdsOfferButtons* ShownOffer() const;
    bool CoinOfferPending() const { return static_cast<bool>(_onCompeleteCoinsCallBackCache); }
    // The "adOffers" section of the state dump.
    nlohmann::ordered_json Dump() const;

private:
    void OnCompeleteCollectable();
    void OnCompeleteSpecialCoin();
    // The coin ad of request `request` completed; the caller's action runs only for its own.
    void OnCompeleteCoins(std::uint64_t request);
    void DropCoinAction(std::uint64_t request);
    void ShowOfferAd(std::string_view offer, engine::Action<> completed);
    void OfferCompleted(std::string_view offer);
    void ShowRewardedAd(engine::Action<> completed, engine::Action<> failed, engine::Action<> cancelled);
    void WireOffers();

    // The caller's action for the coin request in flight, and that request.
    engine::Action<> _onCompeleteCoinsCallBackCache;
    std::uint64_t _coinRequest = 0;
    float _timer = 0.0f;
    bool _isAnyOfferActive = false;
};

}  // namespace game
