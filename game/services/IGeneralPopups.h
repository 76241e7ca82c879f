#pragma once

#include "game/services/DialoguePopup.h"

namespace game {

// The shared general dialogue.
class IGeneralPopups {
public:
    virtual ~IGeneralPopups() = default;
    virtual void OpenDialoguePopup(const DialoguePopup& dialogue) = 0;
};

}  // namespace game
