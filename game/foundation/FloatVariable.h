#pragma once

#include "game/foundation/ScriptableVar.h"

#include <cmath>
#include <limits>

namespace game {

// A float that stays finite: a sum beyond the float range stops at its edge, and a value
// that is not a finite number (infinity, NaN) is refused; both with a log line.
class FloatVariable final : public ScriptableVar<float> {
public:
    static constexpr std::string_view kTypeName = "FloatVariable";
    using ScriptableVar::ScriptableVar;
    std::string_view TypeName() const override { return kTypeName; }

    void AddNewValue(float newAmount) {
        if (!IsUsable(newAmount)) return;
        const float sum = RuntimeValue() + newAmount;
        if (std::isfinite(sum)) {
            SetRuntimeValue(sum);
            return;
        }
        const float edge = std::copysign(std::numeric_limits<float>::max(), sum);
        engine::Log::Error("{}: {} + {} leaves the float range; kept at {}", name(), RuntimeValue(), newAmount, edge);
        SetRuntimeValue(edge);
    }
    void NewValue(float newAmount) {
        if (IsUsable(newAmount)) SetRuntimeValue(newAmount);
    }

private:
    bool IsUsable(float amount) const {
        if (std::isfinite(amount)) return true;
        engine::Log::Error("{}: {} refused; kept at {}", name(), amount, RuntimeValue());
        return false;
    }
};

}  // namespace game
