#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticRegistry.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/GameEvent.h"
#include "game/services/IGeneralPopups.h"
#include "game/ui/DialogIcon.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class ItemUi;
class Localize;

// The shared generic panels any part of the game opens through the IGeneralPopups
// service: the general dialogue (title, message, header icon, picture, up to four
// buttons), the reward popup, the blocking loading overlay and the no-internet panel.
//
// There is one dialogue: opening it while it is open replaces its texts, buttons and
// callbacks. Each button raises its channel, which runs the caller's action; the dialogue
// closes first, so an action may open the next dialogue. A dialogue replaced while open
// counts as dismissed (its close action runs), and a reward replaced while on show is
// claimed. The pause is held from the first opening that asked for it until the dialogue
// closes, whatever the later openings asked.
class GeneralPopupsManager final : public engine::ComponentOf<GeneralPopupsManager>, public IGeneralPopups {
public:
    engine::Ref<BoolVariable> GamePlayPause;
    float _transitionDuration = 0.9f;  // seconds
    engine::Ref<engine::GameObject> _internetError_go;
    engine::Ref<engine::GameObject> _loading_go;
    engine::Ref<engine::GameObject> _dialoguePopUp_go;
    // The box that scales in; the dialogue's object is the dimmed backdrop around it.
    engine::Ref<engine::GameObject> _dialoguePopUp_panel;
    engine::Ref<Localize> _dialogTitle_txt;
    engine::Ref<Localize> _dialogMessage_txt;
    engine::Ref<engine::Image> _dialogHeaderIcon_img;
    engine::Ref<engine::Image> _dialogImage_img;
    engine::Ref<engine::GameObject> _dialogCloseBtn_go;
    engine::Ref<engine::GameObject> _dialogYesBtn_go;
    // The row that holds yes, no and confirm.
    engine::Ref<engine::GameObject> _dialogYesNoBtn_go;
    engine::Ref<engine::GameObject> _dialogNoBtn_go;
    engine::Ref<engine::GameObject> _dialogConfirmBtn_go;
    engine::Ref<Localize> _dialogConfirmBtn_txt;
    engine::Ref<GameEvent> _onCloseBtnClickedEvent;
    engine::Ref<GameEvent> _onYesBtnClickedEvent;
    engine::Ref<GameEvent> _onNoBtnClickedEvent;
    engine::Ref<GameEvent> _onConfirmBtnClickedEvent;
    std::vector<DialogIcon> DialogIcons;
    engine::Ref<engine::GameObject> _rewardPopUp_go;
    engine::Ref<Localize> _rewardpTitle_localize;
    engine::Ref<Localize> _rewardpMessage_localize;
    engine::Ref<ItemUi> _rewardpCoinItem;
    engine::Ref<ItemUi> _rewardpGemItem;
    engine::Ref<engine::Button> _rewardpClaimBtn;
    engine::Ref<GameEvent> _onClaimBtnClickedEvent;

    static GeneralPopupsManager* Instance() { return _instance->Get(); }

    // Becomes the instance and the IGeneralPopups service, wires the buttons and hides the
    // dialogue and the reward popup at zero scale.
    void Awake() override;
    void OnDestroy() override;

    void OpenDialoguePopup(const DialoguePopup& dialogue) override;
    void OpenRewardPopup(const std::string& titleKey, const std::string& messageKey, int CoinChanges,
                         int GemChanges, engine::Action<> onClaimBtnAction) override;
    void OpenLoading(bool open) override;
    void OpenIntenetError() override;

    // Plays the close sound, releases the pause if this dialogue held it, hides the dialogue.
    void CloseDialogPopup();
    // Releases the pause and hides the reward popup.
    void CloseRewardPopup();

    // The dialogue as last opened while it is shown, else nothing.
    const std::optional<DialoguePopup>& VisibleDialogue() const { return _visibleDialogue; }
    bool IsRewardPopupShown() const;
    // The blocking loading overlay is up (an ad is on its way or showing).
    bool IsLoadingOpen() const;

private:
    // The button presses: close first, then run the caller's action through its channel.
    void CloseBtnClicked();
    void YesBtnClicked();
    void NoBtnClicked();
    void ConfirmBtnClicked();
    void ClaimBtnClicked();
    // The back key on the dialogue: as its close button; on the reward popup: the claim,
    // so that backing out never loses a reward.
    void DismissDialogue() { CloseBtnClicked(); }
    void DismissReward() { ClaimBtnClicked(); }

    void WireButton(const engine::Ref<engine::GameObject>& button, void (GeneralPopupsManager::*clicked)());
    void ShowHeaderIcon(IconType type);
    void ShowPicture(const std::string& image);
    static void Register(GameEvent* channel, const engine::Action<>& action);
    static void Raise(GameEvent* channel);
    void SetItem(ItemUi* item, int count);

    // The objects the pause is held for: the dialogue's and the reward popup's.
    const engine::Object& DialogueHolder() const;
    const engine::Object& RewardHolder() const;

    static engine::RegisteredStatic<engine::Ref<GeneralPopupsManager>> _instance;
    glm::vec3 _dialogMinScale{1.0f};
    glm::vec3 _rewardMinScale{1.0f};
    std::optional<DialoguePopup> _visibleDialogue;
};

}  // namespace game
