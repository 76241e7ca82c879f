#pragma once

#include "game/services/DialoguePopup.h"

#include <string>

namespace game {

// The start-up's dialogues: an alert that holds the gameplay pause while it waits, with no
// close button, answered by its confirm button (labelled `confirmKey`) or, with `yesNo`, by
// yes or no. The caller adds the actions.
DialoguePopup StartupDialogue(std::string titleKey, std::string messageKey, std::string confirmKey, bool yesNo = false);

}  // namespace game
