/*
 * Alternates a wait with an on-screen phase on one timer, and turns completed rewarded ads into
 * payments. Update drives OfferHandler, which opens a phase through RefreshSpecialOffer and closes
 * it with HideOffers. A tap on a button wired in Awake goes through ShowOfferAd to ShowRewardedAd,
 * and the completion callback asks the RewardManager for the prize. Coins for an ad take their own
 * path through ShowAdForCoins, where a request number ties each callback to the caller's action
 * held in the member.
 */
#include "game/progression/SpecialAdsOfferManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/foundation/SoundEffectType.h"
#include "game/powerups/AdsOfferButtons.h"
#include "game/progression/RewardManager.h"
#include "game/services/IAds.h"
#include "game/services/ServiceCalls.h"
#include "services/analytics/IAnalytics.h"

#include <cmath>
#include <string>
#include <string_view>

namespace game {

namespace {
// Without an analytics service the event is dropped and the caller carries on.
void DesignEvent(std::string_view name) {
    if (auto analytics = engine::Services::Get<services::IAnalytics>()) analytics->DesignEvent(name);
}
}  // namespace

void SpecialAdsOfferManager::Awake() {
    engine::Services::Register<ISpecialAdOffers>(*this);
    WireOffers();
}

// Undoes the registration made in Awake, so that lookups do not find a destroyed component.
void SpecialAdsOfferManager::OnDestroy() { engine::Services::Unregister<ISpecialAdOffers>(*this); }

// Meant to run once, from Awake: it adds a click action to each button without removing an earlier
// one.
void SpecialAdsOfferManager::WireOffers() {
    if (_offers.empty()) engine::Log::Warning("SpecialAdsOfferManager: no offer buttons; no offer will show");
    for (std::size_t i = 0; i < _offers.size(); ++i) {
        AdsOfferButtons* offer = _offers[i].Button.Get();
        if (!offer) {
            // An empty entry is skipped here and in the later loops, so the other offers still
            // work.
            engine::Log::Warning("SpecialAdsOfferManager: offer {} has no button", i);
            continue;
        }
        if (engine::Button* press = offer->GetComponent<engine::Button>()) {
            // Any operation other than Collectable takes the special coin path.
            const bool prize = _offers[i].Operation == Offer::Collectable;
            press->onClick().Add(prize ? engine::Action<>(this, &SpecialAdsOfferManager::showAdForCollectable)
                                       : engine::Action<>(this, &SpecialAdsOfferManager::showAdForSpecialCoin));
        }
        // Hidden from the start, so nothing is on screen until a phase picks a button.
        offer->gameObject().SetActive(false);
    }
}

void SpecialAdsOfferManager::Update() { OfferHandler(engine::Time::DeltaTime()); }

// One timer serves both states and is zeroed at each change; time beyond the limit is not carried
// over. With the defaults a phase opens on the first frame past 60 s and closes on the first frame
// past 15 counted seconds, so a full cycle takes at least 75 s.
void SpecialAdsOfferManager::OfferHandler(float deltaTime) {
    if (!_isAnyOfferActive) {
        _timer += deltaTime;
        if (_timer <= _offerRefreshTime) return;
        // The phase opens even if RefreshSpecialOffer then shows nothing, so a missed draw or a
        // missing ad still costs the on-screen time before the next wait begins.
        _isAnyOfferActive = true;
        _timer = 0.0f;
        RefreshSpecialOffer();
        return;
    }
    // Only the on-screen phase is held back this way; the wait above counts on every Update.
    if (!AdsOfferButtons::Counting(_gamePlayPause.Get())) return;
    _timer += deltaTime;
    if (_timer <= _offerOnScreenTime) return;
    _timer = 0.0f;
    HideOffers();
    _isAnyOfferActive = false;
}

void SpecialAdsOfferManager::RefreshSpecialOffer() {
    auto ads = engine::Services::Find<IAds>();
    const BoolVariable* enabled = _specialOffersEnabled.Get();
    // No ad service, no loaded video, or an unset or false switch ends the attempt before any
    // draw. The next try comes only with the next phase.
    if (!ads || !ads->IsThereAnyVideo(AdsType::rewarded) || !enabled || !enabled->RuntimeValue()) return;
    engine::Log::Info("special offer ad available");
    const float draw = engine::Random::Range(0.0f, 100.0f);
    HideOffers();
    // At a chance of 50 a draw of 50.7 is cut to 50 and shows a button, while 51.2 is cut to 51
    // and shows none.
    if (!ShowsAt(_chanceOfDisplay, draw)) return;
    // Only buttons that still exist enter the draw, so each of them is equally likely and the
    // chosen one cannot be null.
    std::vector<AdsOfferButtons*> live;
    for (const OfferButton& offer : _offers) {
        if (AdsOfferButtons* button = offer.Button.Get()) live.push_back(button);
    }
    if (live.empty()) {
        engine::Log::Warning("SpecialAdsOfferManager: an offer is due and there is no button to show it");
        return;
    }
    engine::Log::Info("show ad offer");
    ServiceCalls::PlaySound(SoundEffectType::AdsOffer);
    // The upper bound of the integer draw is excluded: two live buttons give index 0 or 1.
    AdsOfferButtons& shown = *live[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(live.size())))];
    shown.gameObject().SetActive(true);
    // The button gets the same duration that OfferHandler uses to end the phase, so the two stay
    // in step.
    shown.Initialize(_offerOnScreenTime);
    shown.DrawLast();
}

// The draw counts in whole percent, so a chance of 0 still shows for a draw below 1.
bool SpecialAdsOfferManager::ShowsAt(float chance, float draw) { return chance >= std::trunc(draw); }

// Hides every button without tracking which one was up. It leaves the timer and the phase alone,
// so after a tap the phase still runs out before the next wait.
void SpecialAdsOfferManager::HideOffers() {
    for (const OfferButton& offer : _offers) {
        if (AdsOfferButtons* button = offer.Button.Get()) button->Hide();
    }
}

// Asks the buttons themselves, so there is no stored choice to keep in step. It gives null during
// a wait, after a tap and in a phase that showed nothing.
const AdsOfferButtons* SpecialAdsOfferManager::ShownOffer() const {
    for (const OfferButton& offer : _offers) {
        const AdsOfferButtons* button = offer.Button.Get();
        if (button && button->IsShown()) return button;
    }
    return nullptr;
}

void SpecialAdsOfferManager::ShowRewardedAd(engine::Action<> completed, engine::Action<> failed,
                                            engine::Action<> cancelled) {
    auto ads = engine::Services::Get<IAds>();
    if (!ads) {
        // The failure is reported before this method returns, so callers must have their own state
        // ready first. Offer buttons pass an empty action here, which relies on an empty Action
        // being callable.
        failed();
        return;
    }
    // The callbacks go in before the ad starts, so that no outcome can arrive ahead of them.
    ads->SetVideoCallbacks(std::move(completed), std::move(failed), std::move(cancelled));
    ads->ShowAd(AdsType::rewarded, kAdUnit);
}

void SpecialAdsOfferManager::showAdForCollectable() {
    ShowOfferAd("Collectable", engine::Action<>(this, &SpecialAdsOfferManager::OnCompeleteCollectable));
}

void SpecialAdsOfferManager::OnCompeleteCollectable() {
    OfferCompleted("Collectable");
    // Without a reward manager the completed ad is still logged as an event, but no prize is
    // given.
    if (RewardManager* rewards = _rewardManager.Get()) rewards->CollectableReward();
}

void SpecialAdsOfferManager::showAdForSpecialCoin() {
    ShowOfferAd("SpecialCoins", engine::Action<>(this, &SpecialAdsOfferManager::OnCompeleteSpecialCoin));
}

void SpecialAdsOfferManager::OnCompeleteSpecialCoin() {
    OfferCompleted("SpecialCoins");
    if (RewardManager* rewards = _rewardManager.Get()) rewards->SpecialCoinsReward();
}

// Only a completed ad pays an offer; a failed or cancelled one gives nothing.
void SpecialAdsOfferManager::ShowOfferAd(std::string_view offer, engine::Action<> completed) {
    // For "Collectable" the event is "SpecialOffersAds:Collectable:StartAds". It is sent before
    // the ad is asked for, so it counts attempts, including those that fail to start.
    DesignEvent("SpecialOffersAds:" + std::string(offer) + ":StartAds");
    ShowRewardedAd(std::move(completed), {}, {});
    // The button goes at the tap, not at completion, so the same offer cannot be tapped again
    // while its ad runs.
    HideOffers();
}

void SpecialAdsOfferManager::OfferCompleted(std::string_view offer) {
    DesignEvent("SpecialOffersAds:" + std::string(offer) + ":CompeletedWithAds");
    // A new phase may have put up another button since the tap; that one is hidden too.
    HideOffers();
}

// Each request keeps its own caller's action: a later request without one never runs an
// earlier caller's, and an action runs at most once, for the completion of its request.
void SpecialAdsOfferManager::ShowAdForCoins(engine::Action<> OnCompelete, engine::Action<> OnFail) {
    DesignEvent("SpecialOffersAds:AdCoins:StartAds");
    // Raising the number first makes callbacks of earlier requests stale, so they cannot touch the
    // action stored on the next line.
    const std::uint64_t request = ++_coinRequest;
    _onCompeleteCoinsCallBackCache = std::move(OnCompelete);
    ShowRewardedAd(engine::Action<>::Keyed(this, request, [this, request] { OnCompeleteCoins(request); }),
                   engine::Action<>::Keyed(this, request, [this, request, OnFail] {
                       // The pending action is dropped before OnFail runs, so for the latest
                       // request CoinOfferPending is already false inside it. OnFail is captured
                       // by copy, so each request reports to its own caller even after a newer one
                       // has started.
                       DropCoinAction(request);
                       OnFail();
                   }),
                   engine::Action<>::Keyed(this, request, [this, request] { DropCoinAction(request); }));
}

// The caller's action depends on the request number, the payment does not: if request 1 completes
// when _coinRequest is already 2, its action is skipped but the coins are still paid.
void SpecialAdsOfferManager::OnCompeleteCoins(std::uint64_t request) {
    DesignEvent("SpecialOffersAds:AdCoins:CompeletedWithAds");
    if (request == _coinRequest) {
        // Moved out and cleared before it runs, so an action that calls ShowAdForCoins again can
        // store a new one without losing it here.
        const engine::Action<> action = std::move(_onCompeleteCoinsCallBackCache);
        _onCompeleteCoinsCallBackCache = {};
        action();
    }
    // Checked after the caller's action, which therefore runs even when the offer is worth
    // nothing.
    if (_defaultValueForCoinOffer < 1) {
        engine::Log::Warning("SpecialAdsOfferManager: the coin offer is worth {}; nothing paid",
                             _defaultValueForCoinOffer);
        return;
    }
    if (RewardManager* rewards = _rewardManager.Get()) {
        rewards->PropertiesReward(PropertiesRewardType::coin, _defaultValueForCoinOffer);
    }
}

void SpecialAdsOfferManager::DropCoinAction(std::uint64_t request) {
    // With an older number the stored action belongs to a newer request and must stay.
    if (request == _coinRequest) _onCompeleteCoinsCallBackCache = {};
}

// The "showing" phase only means that the on-screen time is running; "shown" is null in it when no
// button came up. An unset switch is reported as not enabled.
nlohmann::ordered_json SpecialAdsOfferManager::Dump() const {
    const AdsOfferButtons* shown = ShownOffer();
    return {{"enabled", _specialOffersEnabled && _specialOffersEnabled->RuntimeValue()},
            {"phase", _isAnyOfferActive ? "showing" : "waiting"},
            {"timer", _timer},
            {"refreshTime", _offerRefreshTime},
            {"onScreenTime", _offerOnScreenTime},
            {"chance", _chanceOfDisplay},
            {"shown", shown ? nlohmann::ordered_json(shown->gameObject().name()) : nlohmann::ordered_json()},
            {"coinOffer", {{"value", _defaultValueForCoinOffer}, {"pendingAction", CoinOfferPending()}}}};
}

}  // namespace game
