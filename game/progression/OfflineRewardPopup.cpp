/*
 * Drives the popup that pays out offline coins. Opening it stores two endings: the plain one
 * becomes the close action at once, and the doubled one waits aside. A finished ad swaps the
 * second in for the first, while a failed ad leaves the plain one standing. The ad callbacks pay
 * nothing themselves, so the reward still depends on the popup being closed.
 */
#include "game/progression/OfflineRewardPopup.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/RtlText.h"
#include "game/foundation/UiComponentObservable.h"
#include "game/progression/RewardManager.h"
#include "game/services/IGeneralPopups.h"

#include <cstdint>

namespace game {

void OfflineRewardPopup::RemapReferences(const engine::CloneMap& map) {
    PopUp::RemapReferences(map);
    // The two regeneration speed references are not remapped here; only the text, button and label
    // references are.
    _valueText = map.Remap(_valueText);
    _doubleRewardButton = map.Remap(_doubleRewardButton);
    _offlineCoinRegeneratorCapacityText = map.Remap(_offlineCoinRegeneratorCapacityText);
    _hintButton = map.Remap(_hintButton);
}

void OfflineRewardPopup::Awake() {
    PopUp::Awake();
    if (engine::Button* button = _doubleRewardButton.Get()) {
        button->onClick().Add(engine::Action<>(this, &OfflineRewardPopup::DoubleTheReward));
    }
    if (engine::Button* button = _hintButton.Get()) {
        button->onClick().Add(engine::Action<>(this, &OfflineRewardPopup::ShowOfflinePopupHint));
    }
    if (auto* observable = GetComponent<UiComponentObservable>()) {
        observable->CustomeOnClosedAction = {engine::Action<>(this, &OfflineRewardPopup::CloseByBackKey)};
    }
}

// Polled each frame, so the button also follows changes of the offer that happen without a call
// into this class.
void OfflineRewardPopup::Update() { ShowDoubleButton(_doubleOffer.Offered()); }

void OfflineRewardPopup::InitializeOfflineRewardPopUp(const std::string& titleKey, const std::string& descriptionKey,
                                                      const std::string& buttonTextKey, int value,
                                                      bool regenerationCapFilled, engine::Action<> func,
                                                      engine::Action<> funcWithAdsReward) {
    if (engine::GameObject* label = _offlineCoinRegeneratorCapacityText.Get()) label->SetActive(regenerationCapFilled);
    // Stays the plain amount even after a watched ad, so the doubled figure is worked out from it
    // and PriceValue() keeps returning the undoubled number.
    _priceValue = value;
    ShowValue(value);
    // Both endings and the offer are in place before InitializePopUp runs at the end.
    endFunction = std::move(func);
    _rewardWithAds = std::move(funcWithAdsReward);
    _doubleOffer.Open();
    ShowDoubleButton(_doubleOffer.Offered());
    InitializePopUp(titleKey, descriptionKey, buttonTextKey, true);
}

void OfflineRewardPopup::DoubleTheReward() {
    // Hidden at once on the press. Update shows it again on a later frame if the offer still
    // counts as offered.
    ShowDoubleButton(false);
    _doubleOffer.Take(engine::Action<>(this, &OfflineRewardPopup::OnAdsCompelete),
                      engine::Action<>(this, &OfflineRewardPopup::OnAdsFailed));
}

void OfflineRewardPopup::OnAdsCompelete() {
    // Widened before the multiplication: 1,500,000,000 doubled is 3,000,000,000, which does not
    // fit a 32-bit int.
    ShowValue(2 * static_cast<std::int64_t>(_priceValue));
    // Replaces the plain ending instead of adding to it, so closing pays one reward and not both.
    endFunction = _rewardWithAds;
    EndOffer();
}

// endFunction is left alone, so the close still pays the plain amount.
void OfflineRewardPopup::OnAdsFailed() { EndOffer(); }

void OfflineRewardPopup::ShowOfflinePopupHint() {
    DialoguePopup hint;
    hint.title_key = "dialog_popup_offline_reward_title";
    hint.message_key = "dialog_popup_offline_reward_message";
    hint.headerIcon = IconType::Question;
    hint.activeCloseBtn = true;
    hint.confirmBtnText_key = "ok_button";
    hint.gamePlayPause = true;
    // Whole minutes, fraction dropped: 150 seconds per coin reads as 2, and 59 as 0.
    const int offlineMinutes = RewardManager::OfflineSecondsPerCoin(_offlineCoinRegenerationSpeed.Get()) / 60;
    const int onlineSeconds = _onlineCoinRegenerationSpeed ? _onlineCoinRegenerationSpeed->RuntimeValue() : 0;
    // The order matters: offline minutes come first, online seconds second.
    hint.localizationReplaceStrings = {std::to_string(offlineMinutes), std::to_string(onlineSeconds)};
    if (auto popups = engine::Services::Get<IGeneralPopups>()) popups->OpenDialoguePopup(hint);
}

void OfflineRewardPopup::ShowValue(std::int64_t value) {
    if (engine::RtlText* label = _valueText.Get()) label->SetText(std::to_string(value));
}

void OfflineRewardPopup::EndOffer() {
    _doubleOffer.End();
    ShowDoubleButton(false);
}

void OfflineRewardPopup::ShowDoubleButton(bool show) {
    if (engine::Button* button = _doubleRewardButton.Get()) button->gameObject().SetActive(show);
}

}  // namespace game
