/*
 * Shares one shake stage as a variable asset; storage, change notification and JSON output come
 * from the ScriptableVar base.
 */
#pragma once

#include "game/foundation/ScriptableVar.h"
#include "game/foundation/ShakeProperties.h"

namespace game {

class ShakePropertiesVariable final : public ScriptableVar<ShakeProperties> {
public:
    static constexpr std::string_view kTypeName = "ShakePropertiesVariable";
    using ScriptableVar::ScriptableVar;
    std::string_view TypeName() const override { return kTypeName; }
};

}  // namespace game
