#pragma once

#include "game/foundation/ScriptableVar.h"

namespace game {

class BoolVariable final : public ScriptableVar<bool> {
public:
    static constexpr std::string_view kTypeName = "BoolVariable";
    using ScriptableVar::ScriptableVar;
    std::string_view TypeName() const override { return kTypeName; }

    void SetTrue() { SetRuntimeValue(true); }
    void SetFalse() { SetRuntimeValue(false); }
    // Writes the negation of what a read returns (the initial value before start).
    void Toggle() { SetRuntimeValue(!RuntimeValue()); }
};

}  // namespace game
