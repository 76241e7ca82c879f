#pragma once

#include "game/foundation/ScriptableVar.h"

namespace game {

// A 32-bit int; no bounds at this level (coins may go below zero if a caller lets them).
class IntVariable final : public ScriptableVar<int> {
public:
    static constexpr std::string_view kTypeName = "IntVariable";
    using ScriptableVar::ScriptableVar;
    std::string_view TypeName() const override { return kTypeName; }

    void AddNewValue(int newAmount) { SetRuntimeValue(RuntimeValue() + newAmount); }
    void NewValue(int newAmount) { SetRuntimeValue(newAmount); }
};

}  // namespace game
