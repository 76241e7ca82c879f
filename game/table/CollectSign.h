#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/table/CollectPopup.h"

#include <string>

namespace game {

// One collect sign: its text key, the template of its label and where the label is made.
struct CollectSign {
    std::string displayText;
    engine::Ref<engine::GameObject> eventPopup;
    // The label's parent; the signs manager's object when empty.
    engine::Ref<engine::GameObject> parentTrans;
    // The lane it flew along last.
    int currentMovePositionIndex = 0;
    // Made from eventPopup when the manager wakes.
    engine::Ref<CollectPopup> _popup;

    bool IsShowing() const { return _popup && _popup->IsShowing(); }
};

}  // namespace game
