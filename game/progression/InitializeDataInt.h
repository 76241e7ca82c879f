#pragma once

#include "engine/core/Ref.h"
#include "game/foundation/IntVariable.h"

namespace game {

// A start value for an integer variable: given on every start, or only to a new game.
struct InitializeDataInt {
    int Value = 0;
    engine::Ref<IntVariable> Scriptable;
    bool InitializeFirstTimeOnly = false;
};

}  // namespace game
