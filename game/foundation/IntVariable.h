#pragma once

#include "game/foundation/ScriptableVar.h"

#include <cstdint>
#include <limits>

namespace game {

// A 32-bit int; no bounds at this level (coins may go below zero if a caller lets them),
// except the type's own: a sum that would leave the int range stops at its edge, with a
// log line, instead of wrapping (which in C++ is undefined).
class IntVariable final : public ScriptableVar<int> {
public:
    static constexpr std::string_view kTypeName = "IntVariable";
    using ScriptableVar::ScriptableVar;
    std::string_view TypeName() const override { return kTypeName; }

    void AddNewValue(int newAmount) {
        const std::int64_t sum = std::int64_t{RuntimeValue()} + newAmount;
        constexpr std::int64_t kLowest = std::numeric_limits<int>::min();
        constexpr std::int64_t kHighest = std::numeric_limits<int>::max();
        if (sum < kLowest || sum > kHighest) {
            const int edge = static_cast<int>(sum < kLowest ? kLowest : kHighest);
            engine::Log::Error("{}: {} + {} leaves the int range; kept at {}", name(), RuntimeValue(), newAmount, edge);
            SetRuntimeValue(edge);
            return;
        }
        SetRuntimeValue(static_cast<int>(sum));
    }
    void NewValue(int newAmount) { SetRuntimeValue(newAmount); }
};

}  // namespace game
