#pragma once

#include "engine/core/Ref.h"
#include "game/foundation/FloatVariable.h"
#include "game/foundation/IntVariable.h"

namespace game {

// A start value for a variable: given on every start, or only to a new game.
template <class T, class Variable>
struct InitializeData {
    T Value{};
    engine::Ref<Variable> Scriptable;
    bool InitializeFirstTimeOnly = false;
};

using InitializeDataInt = InitializeData<int, IntVariable>;
using InitializeDataFloat = InitializeData<float, FloatVariable>;

}  // namespace game
