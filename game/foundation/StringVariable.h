/*
 * Makes a text value available as a named asset type; SetString moves its argument on to the
 * base's SetRuntimeValue.
 */
#pragma once

#include "game/foundation/ScriptableVar.h"

#include <string>

namespace game {

class StringVariable final : public ScriptableVar<std::string> {
public:
    static constexpr std::string_view kTypeName = "StringVariable";
    using ScriptableVar::ScriptableVar;
    std::string_view TypeName() const override { return kTypeName; }

    void SetString(std::string String) { SetRuntimeValue(std::move(String)); }
};

}  // namespace game
