#pragma once

#include "engine/core/Action.h"

namespace game {

// An entry of the main interface's popup queue: what opens the popup, and whether it is a
// burst of reward particles rather than a panel.
struct WaitedPopup {
    engine::Action<> Action;
    bool IsParticle = false;
};

}  // namespace game
