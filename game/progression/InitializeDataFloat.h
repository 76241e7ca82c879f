#pragma once

#include "engine/core/Ref.h"
#include "game/foundation/FloatVariable.h"

namespace game {

// A start value for a float variable: given on every start, or only to a new game.
struct InitializeDataFloat {
    float Value = 0.0f;
    engine::Ref<FloatVariable> Scriptable;
    bool InitializeFirstTimeOnly = false;
};

}  // namespace game
