/*
 * Runs one dialogue and one reward popup, along with the loading and connection error objects, for
 * callers that use IGeneralPopups. Opening a popup fills in its parts, replaces the functions on
 * its button channels, takes a gameplay pause hold where one applies and scales it up. A button
 * press closes the popup first and then raises its channel, which runs the caller's action.
 * Dialogue and reward have their own channels and pause holders, so both can be open together.
 * Awake has to come before the first opening, since it wires the buttons and records the scales
 * the popups grow to.
 */
#include "game/ui/GeneralPopupsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"
#include "game/foundation/SoundEffectType.h"
#include "game/foundation/UiComponentObservable.h"
#include "game/localization/Localize.h"
#include "game/services/ServiceCalls.h"
#include "game/ui/GamePlayPauseHolds.h"
#include "game/ui/ItemUi.h"

#include <algorithm>

namespace game {

engine::RegisteredStatic<engine::Ref<GeneralPopupsManager>> GeneralPopupsManager::_instance;

namespace {
// Shows `key`'s text on the label. The key itself goes on first, so a key the table lacks
// shows as itself rather than as the previous dialogue's text; no key shows nothing.
void SetText(Localize* localize, const std::string& key, const std::vector<std::string>& replacements = {}) {
    if (!localize) return;
    if (auto* label = localize->GetComponent<engine::RtlText>()) label->SetText(key);
    if (!key.empty()) localize->SetKey(key, replacements);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get()) target->SetActive(active);
}

// A panel that the back key closes runs `close` instead of being deactivated.
void OnBack(const engine::Ref<engine::GameObject>& panel, engine::Action<> close) {
    engine::GameObject* object = panel.Get();
    auto* observable = object ? object->GetComponent<UiComponentObservable>() : nullptr;
    if (observable) observable->CustomeOnClosedAction = {std::move(close)};
}
}  // namespace

void GeneralPopupsManager::Awake() {
    *_instance = engine::Ref<GeneralPopupsManager>(*this);
    engine::Services::Register<IGeneralPopups>(*this);
    WireButton(_dialogCloseBtn_go, &GeneralPopupsManager::CloseBtnClicked);
    WireButton(_dialogYesBtn_go, &GeneralPopupsManager::YesBtnClicked);
    WireButton(_dialogNoBtn_go, &GeneralPopupsManager::NoBtnClicked);
    WireButton(_dialogConfirmBtn_go, &GeneralPopupsManager::ConfirmBtnClicked);
    // This field refers to a Button directly, so WireButton, which looks for one on a GameObject,
    // does not fit here.
    if (engine::Button* claim = _rewardpClaimBtn.Get()) {
        claim->onClick().Add(engine::Action<>(this, &GeneralPopupsManager::ClaimBtnClicked));
    }
    OnBack(_dialoguePopUp_go, engine::Action<>(this, &GeneralPopupsManager::DismissDialogue));
    OnBack(_rewardPopUp_go, engine::Action<>(this, &GeneralPopupsManager::DismissReward));
    if (engine::GameObject* panel = _dialoguePopUp_panel.Get()) {
        // Despite its name this is the full size of the open panel. It must be read before the
        // scale is zeroed, or every opening would grow the panel to zero and it would stay
        // invisible. The reward below follows the same order.
        _dialogMinScale = panel->transform().localScale();
        panel->transform().SetLocalScale(glm::vec3(0.0f));
    }
    if (engine::GameObject* reward = _rewardPopUp_go.Get()) {
        _rewardMinScale = reward->transform().localScale();
        reward->transform().SetLocalScale(glm::vec3(0.0f));
    }
}

void GeneralPopupsManager::OnDestroy() {
    // If another manager has woken since and taken the static, destroying this one must leave that
    // reference alone.
    if (_instance->Get() == this) *_instance = nullptr;
    engine::Services::Unregister<IGeneralPopups>(*this);
    // Both holds are given back explicitly, because dropping a destroyed holder's entry does not
    // by itself clear the pause variable.
    if (BoolVariable* pause = GamePlayPause.Get()) {
        GamePlayPauseHolds::Release(*pause, DialogueHolder());
        GamePlayPauseHolds::Release(*pause, RewardHolder());
    }
}

// A dialogue replaced while open is dismissed, as by its close button, once the new one is
// up: a caller waiting for its answer (a queued popup) is never left waiting for ever.
void GeneralPopupsManager::OpenDialoguePopup(const DialoguePopup& dialogue) {
    // Copied now because _visibleDialogue is overwritten further down, before the action is
    // called. When no dialogue is open the action is empty.
    const engine::Action<> replacedClose = _visibleDialogue ? _visibleDialogue->onCloseBtnAction : engine::Action<>();
    SetText(_dialogTitle_txt.Get(), dialogue.title_key);
    SetText(_dialogMessage_txt.Get(), dialogue.message_key, dialogue.localizationReplaceStrings);
    ShowHeaderIcon(dialogue.headerIcon);
    ShowPicture(dialogue.image);

    SetActive(_dialogCloseBtn_go, dialogue.activeCloseBtn);
    SetActive(_dialogConfirmBtn_go, dialogue.activeConfirmBtn);
    // This object is also needed when only the confirm button is wanted: with activeConfirmBtn
    // true and activeYesNoBtn false it is switched on while the yes and no buttons are switched
    // off.
    SetActive(_dialogYesNoBtn_go, dialogue.activeYesNoBtn || dialogue.activeConfirmBtn);
    SetActive(_dialogYesBtn_go, dialogue.activeYesNoBtn);
    SetActive(_dialogNoBtn_go, dialogue.activeYesNoBtn);
    SetText(_dialogConfirmBtn_txt.Get(), dialogue.confirmBtnText_key);

    // The channels are reused by each dialogue, so the previous one's actions must go first or a
    // press would run them as well. Clearing removes functions registered by others too.
    for (const engine::Ref<GameEvent>& channel :
         {_onCloseBtnClickedEvent, _onYesBtnClickedEvent, _onNoBtnClickedEvent, _onConfirmBtnClickedEvent}) {
        if (GameEvent* event = channel.Get()) event->RemoveAllFunctions();
    }
    Register(_onCloseBtnClickedEvent.Get(), dialogue.onCloseBtnAction);
    Register(_onYesBtnClickedEvent.Get(), dialogue.onYesBtnAction);
    Register(_onNoBtnClickedEvent.Get(), dialogue.onNoBtnAction);
    Register(_onConfirmBtnClickedEvent.Get(), dialogue.onConfirmBtnAction);

    SetActive(_dialoguePopUp_go, true);
    _visibleDialogue = dialogue;
    // Only a dialogue that asks for the pause takes a hold. Closing releases without checking,
    // which changes nothing for a dialogue that had none.
    if (BoolVariable* pause = GamePlayPause.Get(); pause && dialogue.gamePlayPause) {
        GamePlayPauseHolds::Hold(*pause, DialogueHolder());
    }
    // Awake and CloseDialogPopup leave the panel at scale zero, so it grows from nothing; a
    // dialogue that replaces an open one is not shrunk first.
    if (engine::GameObject* panel = _dialoguePopUp_panel.Get()) {
        engine::Tweens::Scale(panel->transform(), _dialogMinScale, _transitionDuration)
            .SetEase(engine::Ease::OutBack)
            .SetUpdate(true);
    }
    replacedClose();
}

void GeneralPopupsManager::CloseDialogPopup() {
    ServiceCalls::PlaySound(SoundEffectType::Popup_CloseBtn);
    if (BoolVariable* pause = GamePlayPause.Get()) GamePlayPauseHolds::Release(*pause, DialogueHolder());
    // Forgotten before the button handlers raise their channels. If the action then opens a new
    // dialogue, this one no longer counts as replaced, and its close action does not run on top of
    // the button's own.
    _visibleDialogue.reset();
    SetActive(_dialoguePopUp_go, false);
    if (engine::GameObject* panel = _dialoguePopUp_panel.Get()) {
        // An opening tween that is still running would go on writing the scale after it has been
        // set to zero.
        engine::Tweens::Kill(panel->transform());
        panel->transform().SetLocalScale(glm::vec3(0.0f));
    }
}

void GeneralPopupsManager::OpenRewardPopup(const std::string& titleKey, const std::string& messageKey,
                                           int CoinChanges, int GemChanges, engine::Action<> onClaimBtnAction) {
    ServiceCalls::PlaySound(SoundEffectType::Popup_RewardPopup);
    // A reward still on show is claimed before the next one takes its place: none is lost.
    if (IsRewardPopupShown()) Raise(_onClaimBtnClickedEvent.Get());
    SetText(_rewardpTitle_localize.Get(), titleKey);
    SetText(_rewardpMessage_localize.Get(), messageKey);
    SetItem(_rewardpCoinItem.Get(), CoinChanges);
    SetItem(_rewardpGemItem.Get(), GemChanges);
    // Only the claim channel: a press of the dialogue's no button never claims a reward.
    if (GameEvent* claim = _onClaimBtnClickedEvent.Get()) claim->RemoveAllFunctions();
    Register(_onClaimBtnClickedEvent.Get(), onClaimBtnAction);

    engine::GameObject* reward = _rewardPopUp_go.Get();
    // With no popup there is no claim button to wait for, so the action runs here. Returning
    // before the hold matters as well: play would be paused with nothing on screen to end it.
    if (!reward) {
        engine::Log::Error("General popups: there is no reward popup; the reward is claimed at once");
        onClaimBtnAction();
        return;
    }
    reward->SetActive(true);
    // A reward pauses play without being asked to, unlike a dialogue. When one reward replaces
    // another the holder is the same, so there is still one hold and one close releases it.
    if (BoolVariable* pause = GamePlayPause.Get()) GamePlayPauseHolds::Hold(*pause, RewardHolder());
    engine::Tweens::Scale(reward->transform(), _rewardMinScale, _transitionDuration)
        .SetEase(engine::Ease::OutBounce)
        .SetUpdate(true);
}

void GeneralPopupsManager::CloseRewardPopup() {
    if (BoolVariable* pause = GamePlayPause.Get()) GamePlayPauseHolds::Release(*pause, RewardHolder());
    engine::GameObject* reward = _rewardPopUp_go.Get();
    if (!reward) return;
    engine::Tweens::Kill(reward->transform());
    reward->transform().SetLocalScale(glm::vec3(0.0f));
    reward->SetActive(false);
}

void GeneralPopupsManager::OpenLoading(bool open) { SetActive(_loading_go, open); }

bool GeneralPopupsManager::IsLoadingOpen() const { return _loading_go && _loading_go->activeSelf(); }

void GeneralPopupsManager::OpenIntenetError() { SetActive(_internetError_go, true); }

bool GeneralPopupsManager::IsRewardPopupShown() const {
    const engine::GameObject* reward = _rewardPopUp_go.Get();
    // Inactive parents count here, whereas IsLoadingOpen looks only at the object's own switch.
    return reward && reward->activeInHierarchy();
}

// Closing comes first so that an action which opens another dialogue does not have it closed again
// straight away. CloseDialogPopup leaves the channel's functions registered, so the raise still
// finds them. The yes, no and confirm handlers depend on the same order.
void GeneralPopupsManager::CloseBtnClicked() {
    CloseDialogPopup();
    Raise(_onCloseBtnClickedEvent.Get());
}

void GeneralPopupsManager::YesBtnClicked() {
    CloseDialogPopup();
    Raise(_onYesBtnClickedEvent.Get());
}

void GeneralPopupsManager::NoBtnClicked() {
    CloseDialogPopup();
    Raise(_onNoBtnClickedEvent.Get());
}

void GeneralPopupsManager::ConfirmBtnClicked() {
    CloseDialogPopup();
    Raise(_onConfirmBtnClickedEvent.Get());
}

void GeneralPopupsManager::ClaimBtnClicked() {
    // The popup must be hidden before the raise. If the claim action opens the next reward while
    // this one still shows, OpenRewardPopup would take it for unclaimed and raise the same channel
    // again.
    CloseRewardPopup();
    Raise(_onClaimBtnClickedEvent.Get());
}

void GeneralPopupsManager::WireButton(const engine::Ref<engine::GameObject>& button,
                                      void (GeneralPopupsManager::*clicked)()) {
    engine::GameObject* object = button.Get();
    auto* control = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!control) {
        engine::Log::Error("General popups: a dialogue button has no Button; it does nothing");
        return;
    }
    control->onClick().Add(engine::Action<>(this, clicked));
}

void GeneralPopupsManager::ShowHeaderIcon(IconType type) {
    engine::Image* header = _dialogHeaderIcon_img.Get();
    if (!header) return;
    auto entry = std::find_if(DialogIcons.begin(), DialogIcons.end(),
                              [type](const DialogIcon& icon) { return icon.Type == type; });
    if (type != IconType::none && entry == DialogIcons.end()) {
        engine::Log::Error("General popups: no DialogIcons entry for icon type {}; the icon is hidden",
                           static_cast<int>(type));
    }
    // The none type hides the icon even if DialogIcons has an entry for it, and does so without an
    // error. A type with no entry is hidden too, so the previous dialogue's sprite never stands in
    // for it.
    const bool shown = type != IconType::none && entry != DialogIcons.end();
    header->gameObject().SetActive(shown);
    if (shown) header->SetSprite(entry->IconSprite);
}

void GeneralPopupsManager::ShowPicture(const std::string& image) {
    engine::Image* picture = _dialogImage_img.Get();
    if (!picture) return;
    picture->gameObject().SetActive(!image.empty());
    if (!image.empty()) picture->SetSprite(image);
}

void GeneralPopupsManager::Register(GameEvent* channel, const engine::Action<>& action) {
    // Having no action is normal: the button then only closes its popup. This is tested before the
    // channel so that a missing channel is reported only when an action would be lost.
    if (!action) return;
    if (!channel) {
        engine::Log::Error("General popups: a button's channel is not set; its action cannot run");
        return;
    }
    channel->RegisterFunction(action);
}

void GeneralPopupsManager::Raise(GameEvent* channel) {
    if (channel) channel->Raise();
}

void GeneralPopupsManager::SetItem(ItemUi* item, int count) {
    if (!item) return;
    // Zero or less hides the item, so a reward of 50 coins and 0 gems shows the coin item alone.
    item->gameObject().SetActive(count > 0);
    if (count > 0) item->Initialize({}, count);
}

// The panel stands as the holder so that dialogue and reward are counted apart; with one common
// holder, closing either would lift the pause of both. The fallbacks differ for the same reason:
// this component here, its game object in RewardHolder.
const engine::Object& GeneralPopupsManager::DialogueHolder() const {
    const engine::GameObject* dialogue = _dialoguePopUp_go.Get();
    return dialogue ? static_cast<const engine::Object&>(*dialogue) : *this;
}

const engine::Object& GeneralPopupsManager::RewardHolder() const {
    const engine::GameObject* reward = _rewardPopUp_go.Get();
    return reward ? static_cast<const engine::Object&>(*reward) : gameObject();
}

}  // namespace game
