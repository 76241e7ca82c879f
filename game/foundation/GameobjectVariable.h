#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/foundation/ScriptableVar.h"

namespace game {

// A handle to a scene object; it reads as empty once the object is destroyed.
class GameobjectVariable final : public ScriptableVar<engine::Ref<engine::GameObject>> {
public:
    static constexpr std::string_view kTypeName = "GameobjectVariable";
    using ScriptableVar::ScriptableVar;
    std::string_view TypeName() const override { return kTypeName; }
};

}  // namespace game
