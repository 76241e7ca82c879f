#pragma once

#include "engine/core/Action.h"
#include "game/foundation/IconType.h"

#include <string>
#include <vector>

namespace game {

// The arguments of the general dialogue: localization keys, which parts show, the picture
// (a sprite name; empty shows none), what each button does, and whether the dialogue holds
// the gameplay pause while it is open.
struct DialoguePopup {
    std::string title_key;
    std::string message_key;
    IconType headerIcon = IconType::none;
    bool activeCloseBtn = true;
    bool activeYesNoBtn = false;
    bool activeConfirmBtn = false;
    std::string image;
    std::string confirmBtnText_key;
    engine::Action<> onCloseBtnAction;
    engine::Action<> onYesBtnAction;
    engine::Action<> onNoBtnAction;
    engine::Action<> onConfirmBtnAction;
    bool gamePlayPause = false;
    std::vector<std::string> localizationReplaceStrings;
};

}  // namespace game
