/*
 * Records dialogues instead of showing them, so opening one returns at once and none of its
 * buttons is pressed here.
 */
#include "game/standins/GeneralPopupsStandIn.h"

#include "engine/core/Services.h"
#include "engine/core/Log.h"

#include <fmt/ranges.h>

namespace game {

void GeneralPopupsStandIn::Awake() { engine::Services::Register<IGeneralPopups>(*this); }

void GeneralPopupsStandIn::OnDestroy() { engine::Services::Unregister<IGeneralPopups>(*this); }

void GeneralPopupsStandIn::OpenDialoguePopup(const DialoguePopup& dialogue) {
    engine::Log::Info("Popups stand-in: dialogue {} / {} {} (confirm {})", dialogue.title_key, dialogue.message_key,
                      dialogue.localizationReplaceStrings, dialogue.confirmBtnText_key);
    _lastDialogue = dialogue;
    // The count tells apart two identical dialogues in a row, which the kept copy alone cannot.
    ++_dialogueCount;
}

}  // namespace game
