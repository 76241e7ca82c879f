#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/foundation/GameobjectVariable.h"

namespace game {

// Writes its object into its variable (with notification) each time it is enabled.
class SetGameObjectVar : public engine::ComponentOf<SetGameObjectVar> {
public:
    SetGameObjectVar() = default;
    SetGameObjectVar(engine::Ref<GameobjectVariable> variable, engine::Ref<engine::GameObject> object)
        : m_objectVariable(std::move(variable)), m_objectToSetTo(std::move(object)) {}

    engine::Ref<GameobjectVariable> m_objectVariable;
    engine::Ref<engine::GameObject> m_objectToSetTo;

    void OnEnable() override;
};

}  // namespace game
