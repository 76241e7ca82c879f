/*
 * Binds ScriptableVar to DateTime under its own type name; all other behaviour comes from the
 * base.
 */
#pragma once

#include "game/foundation/DateTime.h"
#include "game/foundation/ScriptableVar.h"

namespace game {

class TimeVariable final : public ScriptableVar<DateTime> {
public:
    static constexpr std::string_view kTypeName = "TimeVariable";
    using ScriptableVar::ScriptableVar;
    std::string_view TypeName() const override { return kTypeName; }
};

}  // namespace game
