/*
 * Builds a popup record in which `yesNo` selects exactly one of the two button sets; the confirm
 * label is stored in both cases, even when its button is hidden.
 */
#include "game/startup/StartupDialogue.h"

namespace game {

DialoguePopup StartupDialogue(std::string titleKey, std::string messageKey, std::string confirmKey, bool yesNo) {
    DialoguePopup dialogue;
    dialogue.title_key = std::move(titleKey);
    dialogue.message_key = std::move(messageKey);
    dialogue.headerIcon = IconType::Alert;
    dialogue.activeCloseBtn = false;
    dialogue.activeYesNoBtn = yesNo;
    dialogue.activeConfirmBtn = !yesNo;
    dialogue.confirmBtnText_key = std::move(confirmKey);
    dialogue.gamePlayPause = true;
    return dialogue;
}

}  // namespace game
