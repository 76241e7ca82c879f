/*
 * Fills the popup that ends a ball and carries out the player's choice. InitializeEndGamePopup
 * shows the winnings, lets ShowChestPart decide whether the chest tiers rule out another ball, and
 * then offers either the ad or the paid button. Both buttons lead to PlayAgain, which reads
 * _playAgainWithAds to tell them apart; a failed ad turns the offer into the paid one. Every way
 * out hides the popup with Close before it calls RozerovGameManager to restart or to pay out.
 */
#include "game/rozerov/RevirodEndGamePopup.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Debugger.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"
#include "game/rozerov/RozerovChestUi.h"
#include "game/rozerov/RozerovGameManager.h"
#include "game/services/IAds.h"
#include "game/ui/ItemUi.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace game::Rozerov {
namespace {
// Scene references may be unset, so a null object is passed over here and the callers need no
// check of their own.
void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

template <class T>
engine::GameObject* ObjectOf(const engine::Ref<T>& component) {
    return component ? &component->gameObject() : nullptr;
}

// A type beyond the list gives an empty name instead of reading past its end.
std::string SpriteOf(const std::vector<std::string>& sprites, PropertiesRewardType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < sprites.size() ? sprites[index] : std::string();
}
}  // namespace

void RevirodEndGamePopup::RemapReferences(const engine::CloneMap& map) {
    PopUp::RemapReferences(map);
    _playAgainButtonAd = map.Remap(_playAgainButtonAd);
    _playAgainButtonGem = map.Remap(_playAgainButtonGem);
    _playAgainText = map.Remap(_playAgainText);
    for (auto& item : _rewardUiItems) item = map.Remap(item);
    for (auto& chest : _rewardUiChests) chest = map.Remap(chest);
    _popup = map.Remap(_popup);
    _chestScoreBar = map.Remap(_chestScoreBar);
    _chestScoreBarText = map.Remap(_chestScoreBarText);
    _collectButton = map.Remap(_collectButton);
}

void RevirodEndGamePopup::Awake() {
    PopUp::Awake();
    if (engine::Button* button = _collectButton.Get()) {
        button->onClick().Add(engine::Action<>(this, &RevirodEndGamePopup::CollectPriceAndExit));
    }
    if (engine::Button* button = _playAgainButtonAd.Get()) {
        button->onClick().Add(engine::Action<>(this, &RevirodEndGamePopup::PlayAgain));
    }
    // The paid offer is an ItemUi, so its Button is looked up on the same object; without one,
    // only the frame's action can start the paid ball.
    if (engine::Button* button = _playAgainButtonGem ? _playAgainButtonGem->GetComponent<engine::Button>() : nullptr) {
        button->onClick().Add(engine::Action<>(this, &RevirodEndGamePopup::PlayAgain));
    }
}

void RevirodEndGamePopup::InitializeEndGamePopup(const std::vector<Item>& rewards, float chestScore,
                                                 int unlockedChestIndex) {
    if (ItemUi* paid = _playAgainButtonGem.Get()) {
        if (engine::Image* picture = paid->Icon.Get()) {
            picture->SetSprite(SpriteOf(_currencySprites, _playAgainPrice.Type));
        }
        if (engine::RtlText* text = paid->Value.Get()) text->SetText(fmt::format("-{}", PlayAgainPrice()));
    }
    // Keeps what is really on screen: a reward with no cell, or whose cell is unset, is left out
    // of the record too.
    _shownCells.clear();
    for (std::size_t i = 0; i < _rewardUiItems.size(); ++i) {
        ItemUi* cell = _rewardUiItems[i].Get();
        if (!cell) continue;
        cell->gameObject().SetActive(i < rewards.size());
        if (i >= rewards.size()) continue;
        cell->Initialize(SpriteOf(_currencySprites, rewards[i].Type), rewards[i].Amount);
        _shownCells.push_back(rewards[i]);
    }
    // Being unable to pay withholds the ad as well as the paid button, since both are offered only
    // when this stays false. ShowChestPart can set it to true but does not clear it.
    bool withheld = !playerHasMoneyToPlayAgain();
    bool full = false;
    ShowChestPart(RozerovGameManager::Chests(), chestScore, unlockedChestIndex, withheld, full);
    // The buttons may still be active from the ball before, and OfferedPlayAgain reads their
    // active state, so they are cleared before one is chosen.
    HideOffers();
    if (!full && !withheld) {
        engine::Ref<IAds> ads = engine::Services::Get<IAds>();
        // The visit's one ad is used up when it is offered, whether or not the player watches it.
        // With no ad service or no video ready the chance is kept for a later ball.
        if (_oneTimeAdsWatch && ads && ads->IsThereAnyVideo(AdsType::rewarded)) {
            _oneTimeAdsWatch = false;
            _playAgainWithAds = true;
            SetActive(ObjectOf(_playAgainButtonAd), true);
        } else {
            _playAgainWithAds = false;
            ShowPaidOffer();
        }
    }
    if (PopUp* frame = _popup.Get()) {
        frame->InitializePopUp(engine::Action<>(this, &RevirodEndGamePopup::CollectPriceAndExit),
                               engine::Action<>(this, &RevirodEndGamePopup::PlayAgain));
    }
    // Comes last, so the popup appears with its cells, cards and buttons already set.
    ShowThePopUp();
}

// Card i shows tier reached + i. Past the last tier, or the next tier when the player
// cannot pay for another ball, the card and the bar are hidden and no play-again is
// offered. With no tier reached card 0 stays hidden and card 1 shows the first tier.
void RevirodEndGamePopup::ShowChestPart(const std::vector<ChestInformation>& tiers, float chestScore, int reached,
                                        bool& withheld, bool& full) {
    _shownCards.clear();
    // The bar's parent, where it has one, is switched instead of the bar, so whatever shares that
    // parent comes and goes with it.
    engine::GameObject* bar = _chestScoreBar && _chestScoreBar->gameObject().parent()
                                  ? _chestScoreBar->gameObject().parent()
                                  : ObjectOf(_chestScoreBar);
    SetActive(bar, !tiers.empty());
    for (const auto& card : _rewardUiChests) SetActive(ObjectOf(card), false);
    if (tiers.empty()) return;
    const int last = static_cast<int>(tiers.size()) - 1;
    ShowChestBar(tiers, chestScore, reached);
    // Measured against the last tier's threshold alone. If that is 300, a score of 300 ends the
    // offers and 299 does not.
    full = chestScore >= static_cast<float>(tiers.back().ScoreNeededToUnlock);
    const bool canPay = playerHasMoneyToPlayAgain();
    for (int i = 0; i < static_cast<int>(_rewardUiChests.size()) && i < 2; ++i) {
        const int tier = reached + i;
        // With three tiers and reached = 2, card 0 shows tier 2, while card 1 would need tier 3:
        // the bar goes and play-again is withheld. With reached = -1, card 0 asks for tier -1 and
        // is skipped below, and card 1 shows tier 0. This test comes before the one for an unset
        // card, so a missing card does not change the offer.
        if (tier > last || (i == 1 && !canPay)) {
            SetActive(bar, false);
            withheld = true;
            continue;
        }
        RozerovChestUi* card = _rewardUiChests[static_cast<std::size_t>(i)].Get();
        if (tier < 0 || !card) continue;
        const ChestInformation& chest = tiers[static_cast<std::size_t>(tier)];
        card->gameObject().SetActive(true);
        card->Initialize(chest.Rewards, tier + 1, true, chest.Icon);
        _shownCards.push_back({tier, tier + 1, chest.Rewards});
        engine::Debugger::Log(fmt::format("Rozerov: chest card {} shows tier {} of {}", i, tier, tiers.size()));
    }
}

// Towards the next tier (the last one once it is reached); a threshold of 0 counts as met.
void RevirodEndGamePopup::ShowChestBar(const std::vector<ChestInformation>& tiers, float chestScore, int reached) {
    // Needs at least one tier, which ShowChestPart has checked. With thresholds 100 and 300,
    // reached = 0 and a score of 150, the bar aims at 300, fills to 0.5 and reads "150/300". With
    // reached = -1 it aims at the first tier.
    const int last = static_cast<int>(tiers.size()) - 1;
    const int next = reached < last ? reached + 1 : reached;
    const int threshold = tiers[static_cast<std::size_t>(std::max(next, 0))].ScoreNeededToUnlock;
    const float fill = threshold > 0 ? std::clamp(chestScore / static_cast<float>(threshold), 0.0f, 1.0f) : 1.0f;
    if (engine::Image* bar = _chestScoreBar.Get()) bar->SetFillAmount(fill);
    if (engine::RtlText* text = _chestScoreBarText.Get()) {
        // The score is cut to a whole number for the text only; the fill uses the fraction too.
        text->SetText(std::to_string(static_cast<int>(chestScore)) + "/" + std::to_string(threshold));
    }
}

void RevirodEndGamePopup::PlayAgain() {
    // A second press while an ad is pending would otherwise ask for another ad.
    if (_waitingForAd) return;
    if (_playAgainWithAds) {
        engine::Ref<IAds> ads = engine::Services::Get<IAds>();
        if (!ads) {
            OnAdFailed();
            return;
        }
        // Set before ShowAd, so that a callback run inside that call can clear the flag without it
        // being set again afterwards.
        _waitingForAd = true;
        ads->SetVideoCallbacks(engine::Action<>(this, &RevirodEndGamePopup::OnAdCompleted),
                               engine::Action<>(this, &RevirodEndGamePopup::OnAdFailed),
                               engine::Action<>(this, &RevirodEndGamePopup::OnAdFailed));
        ads->ShowAd(AdsType::rewarded, 0);
        return;
    }
    if (!playerHasMoneyToPlayAgain()) {
        engine::Log::Warning("Rozerov: a play-again costs {}; the player cannot pay it", PlayAgainPrice());
        return;
    }
    // Currency() is not null here, as playerHasMoneyToPlayAgain has just found it. The charge
    // comes before the restart, so the price taken is the one for the current Rounds.
    Currency()->AddNewValue(-PlayAgainPrice());
    Close();
    RozerovGameManager::RestartTheGame();
}

void RevirodEndGamePopup::CollectPriceAndExit() {
    Close();
    RozerovGameManager::GiveRewardAndCloseTheGame();
}

bool RevirodEndGamePopup::playerHasMoneyToPlayAgain() const {
    const IntVariable* currency = Currency();
    // Strictly more than the price: at a price of 10, holding 10 is not enough and 11 is. A
    // currency without a variable counts as unable to pay.
    return currency && currency->RuntimeValue() > PlayAgainPrice();
}

int RevirodEndGamePopup::PlayAgainPrice() const {
    // With the default 5 and 5, Rounds of 0, 1 and 2 give prices of 5, 10 and 15.
    return _playAgainPrice.Amount + _priceAddedAfterEachRound * *RozerovGameManager::Rounds;
}

RevirodEndGamePopup::Offer RevirodEndGamePopup::OfferedPlayAgain() const {
    const engine::GameObject* ad = ObjectOf(_playAgainButtonAd);
    if (ad && ad->activeSelf()) return Offer::Ad;
    const engine::GameObject* paid = ObjectOf(_playAgainButtonGem);
    if (paid && paid->activeSelf()) return Offer::Paid;
    return Offer::None;
}

void RevirodEndGamePopup::ShowPaidOffer() {
    // Checked again because OnAdFailed comes here some time after the popup was filled; if the
    // player cannot pay by then, no offer is left and only collecting remains.
    if (!playerHasMoneyToPlayAgain()) return;
    SetActive(ObjectOf(_playAgainButtonGem), true);
    SetActive(_playAgainText.Get(), true);
}

void RevirodEndGamePopup::HideOffers() {
    SetActive(ObjectOf(_playAgainButtonAd), false);
    SetActive(_playAgainText.Get(), false);
    SetActive(ObjectOf(_playAgainButtonGem), false);
}

void RevirodEndGamePopup::OnAdCompleted() {
    _waitingForAd = false;
    Close();
    RozerovGameManager::RestartTheGame();
}

void RevirodEndGamePopup::OnAdFailed() {
    _waitingForAd = false;
    // Sends the next PlayAgain down the paid branch. _oneTimeAdsWatch stays false, so a failed ad
    // does not bring a second ad offer.
    _playAgainWithAds = false;
    SetActive(ObjectOf(_playAgainButtonAd), false);
    ShowPaidOffer();
}

void RevirodEndGamePopup::Close() {
    transform().SetLocalScale(glm::vec3(0.0f));
    gameObject().SetActive(false);
}

IntVariable* RevirodEndGamePopup::Currency() const {
    const auto index = static_cast<std::size_t>(_playAgainPrice.Type);
    return index < _properties.size() ? _properties[index].Get() : nullptr;
}

}  // namespace game::Rozerov
