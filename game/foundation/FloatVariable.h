#pragma once

#include "game/foundation/ScriptableVar.h"

namespace game {

class FloatVariable final : public ScriptableVar<float> {
public:
    static constexpr std::string_view kTypeName = "FloatVariable";
    using ScriptableVar::ScriptableVar;
    std::string_view TypeName() const override { return kTypeName; }

    void AddNewValue(float newAmount) { SetRuntimeValue(RuntimeValue() + newAmount); }
    void NewValue(float newAmount) { SetRuntimeValue(newAmount); }
};

}  // namespace game
