#include "game/table/standins/GeneralPopupsStandIn.h"

#include "engine/core/Log.h"

#include <fmt/ranges.h>

namespace game {

void GeneralPopupsStandIn::OpenDialoguePopup(const DialoguePopup& dialogue) {
    engine::Log::Info("Popups stand-in: dialogue {} / {} {} (confirm {})", dialogue.title_key, dialogue.message_key,
                      dialogue.localizationReplaceStrings, dialogue.confirmBtnText_key);
    _lastDialogue = dialogue;
    ++_dialogueCount;
}

}  // namespace game
