#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/Response.h"

namespace game {

// Runs onTrue or onFalse on every write of its variable while it is enabled; enabling
// alone runs neither.
class BoolVarListener : public engine::ComponentOf<BoolVarListener> {
public:
    BoolVarListener() = default;
    BoolVarListener(engine::Ref<BoolVariable> variable, Response<> whenTrue, Response<> whenFalse)
        : Variable(std::move(variable)), onTrue(std::move(whenTrue)), onFalse(std::move(whenFalse)) {}

    engine::Ref<BoolVariable> Variable;
    Response<> onTrue;
    Response<> onFalse;

    void OnEnable() override;
    void OnDisable() override;
    void OnEventRaised();
};

}  // namespace game
