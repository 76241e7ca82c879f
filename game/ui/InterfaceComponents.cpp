/*
 * Ties the C++ members of the interface components to the names under which authored data sets
 * them. RegisterInterfaceComponents runs three helpers on one registry, and each helper adds
 * component types by name and gives them fields as pairs of data name and member pointer. Describe
 * does the same for DialogIcon, a plain record that sits inside a component's list and so gets no
 * registry entry here. No state is kept in this code; the registry passed in receives it all.
 */
#include "game/ui/InterfaceComponents.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"
#include "engine/ui/Slider.h"
#include "game/foundation/UiComponentObservable.h"
#include "game/localization/Localize.h"
#include "game/ui/ButtonUi.h"
#include "game/ui/ButtonUiFields.h"
#include "game/ui/GeneralPopupsManager.h"
#include "game/ui/ItemUi.h"
#include "game/ui/PopUp.h"
#include "game/ui/PopUpFields.h"
#include "game/ui/UiManager.h"

namespace game {

// Found by the loader through ADL.
void Describe(engine::RecordFields<DialogIcon>& fields) {
    // These are the names inside each element of the DialogIcons list registered further down. The
    // function stays outside the unnamed namespace because argument-dependent lookup ignores the
    // using-directive that would otherwise make it visible.
    fields.Field("Type", &DialogIcon::Type).Field("IconSprite", &DialogIcon::IconSprite);
}

namespace {
void RegisterPopUps(engine::ComponentRegistry& registry) {
    // Its close action is wired by the code that owns the panel.
    registry.Add<UiComponentObservable>("UiComponentObservable");
    auto popUp = registry.Add<PopUp>("PopUp");
    // The handle goes to a helper that adds the fields, so PopUp's field list is not spelled out
    // here; ButtonUi below follows the same pattern.
    AddPopUpFields(popUp);
    registry.Add<ItemUi>("ItemUi").Field("Icon", &ItemUi::Icon).Field("Value", &ItemUi::Value);
    auto buttonUi = registry.Add<ButtonUi>("ButtonUi");
    AddButtonUiFields(buttonUi);
}

// Member pointers need access, so the registered fields are the manager's public ones; runtime
// state such as _visibleDialogue and the two minimum scales is private and has no data name.
void RegisterGeneralPopups(engine::ComponentRegistry& registry) {
    using M = GeneralPopupsManager;
    // The quoted strings are the contract with the data, odd spellings such as
    // _rewardpTitle_localize included: a renamed member needs only its pointer changed here, while
    // a changed string no longer matches existing data.
    registry.Add<M>("GeneralPopupsManager")
        .Field("GamePlayPause", &M::GamePlayPause)
        .Field("_transitionDuration", &M::_transitionDuration, engine::AtLeast(kLeastPopUpTransition))
        .Field("_internetError_go", &M::_internetError_go)
        .Field("_loading_go", &M::_loading_go)
        .Field("_dialoguePopUp_go", &M::_dialoguePopUp_go)
        .Field("_dialoguePopUp_panel", &M::_dialoguePopUp_panel)
        .Field("_dialogTitle_txt", &M::_dialogTitle_txt)
        .Field("_dialogMessage_txt", &M::_dialogMessage_txt)
        .Field("_dialogHeaderIcon_img", &M::_dialogHeaderIcon_img)
        .Field("_dialogImage_img", &M::_dialogImage_img)
        .Field("_dialogCloseBtn_go", &M::_dialogCloseBtn_go)
        .Field("_dialogYesBtn_go", &M::_dialogYesBtn_go)
        .Field("_dialogYesNoBtn_go", &M::_dialogYesNoBtn_go)
        .Field("_dialogNoBtn_go", &M::_dialogNoBtn_go)
        .Field("_dialogConfirmBtn_go", &M::_dialogConfirmBtn_go)
        .Field("_dialogConfirmBtn_txt", &M::_dialogConfirmBtn_txt)
        .Field("_onCloseBtnClickedEvent", &M::_onCloseBtnClickedEvent)
        .Field("_onYesBtnClickedEvent", &M::_onYesBtnClickedEvent)
        .Field("_onNoBtnClickedEvent", &M::_onNoBtnClickedEvent)
        .Field("_onConfirmBtnClickedEvent", &M::_onConfirmBtnClickedEvent)
        .Field("DialogIcons", &M::DialogIcons)
        .Field("_rewardPopUp_go", &M::_rewardPopUp_go)
        .Field("_rewardpTitle_localize", &M::_rewardpTitle_localize)
        .Field("_rewardpMessage_localize", &M::_rewardpMessage_localize)
        .Field("_rewardpCoinItem", &M::_rewardpCoinItem)
        .Field("_rewardpGemItem", &M::_rewardpGemItem)
        .Field("_rewardpClaimBtn", &M::_rewardpClaimBtn)
        .Field("_onClaimBtnClickedEvent", &M::_onClaimBtnClickedEvent);
}

void RegisterMainInterface(engine::ComponentRegistry& registry) {
    // Both rate-us levels have a lower bound of 1, so 0 or a negative level is out of range. The
    // eight labels and bars listed first are those the state dump reads back under "hud".
    registry.Add<UiManager>("UiManager")
        .Field("_coinValueUiText", &UiManager::_coinValueUiText)
        .Field("_gemsValueUiText", &UiManager::_gemsValueUiText)
        .Field("_scoreUiText", &UiManager::_scoreUiText)
        .Field("_currentLevelUiText", &UiManager::_currentLevelUiText)
        .Field("_levelProcessUiText", &UiManager::_levelProcessUiText)
        .Field("_levelProcessUiSlider", &UiManager::_levelProcessUiSlider)
        .Field("_coinGeneratorSlider", &UiManager::_coinGeneratorSlider)
        .Field("_coinGeneratorSliderLocalize", &UiManager::_coinGeneratorSliderLocalize)
        .Field("_playerCoins", &UiManager::_playerCoins)
        .Field("_playerXp", &UiManager::_playerXp)
        .Field("_playerScore", &UiManager::_playerScore)
        .Field("_playerGems", &UiManager::_playerGems)
        .Field("_currentLevelXpCapacity", &UiManager::_currentLevelXpCapacity)
        .Field("_currentLevel", &UiManager::_currentLevel)
        .Field("_maximumCoinCapacity", &UiManager::_maximumCoinCapacity)
        .Field("_coinRegenerationCoolDown", &UiManager::_coinRegenerationCoolDown)
        .Field("_levelUpRewardEvent", &UiManager::_levelUpRewardEvent)
        .Field("_rateUsPanel", &UiManager::_rateUsPanel)
        .Field("_rateUsPopup", &UiManager::_rateUsPopup)
        .Field("_leaderboardButton", &UiManager::_leaderboardButton)
        .Field("_showRateUsLevel", &UiManager::_showRateUsLevel, engine::AtLeast(1))
        .Field("_rateUsSnoozLevel", &UiManager::_rateUsSnoozLevel, engine::AtLeast(1))
        .Field("_targetPlatform", &UiManager::_targetPlatform)
        .Field("_applicationIdentifier", &UiManager::_applicationIdentifier);
}
}  // namespace

void RegisterInterfaceComponents(engine::ComponentRegistry& registry) {
    // The helpers have internal linkage, so a new one takes effect only once it is called from
    // here.
    RegisterPopUps(registry);
    RegisterGeneralPopups(registry);
    RegisterMainInterface(registry);
}

}  // namespace game
