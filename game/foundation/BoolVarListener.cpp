/*
 * Subscribes to a bool variable on enable and unsubscribes on disable; each notification rereads
 * the variable to choose the response.
 */
#include "game/foundation/BoolVarListener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void BoolVarListener::OnEnable() {
    if (!Variable) {
        engine::Log::Warning("BoolVarListener on '{}' has no variable", gameObject().name());
        return;
    }
    Variable->AddListener({this, &BoolVarListener::OnEventRaised});
}

void BoolVarListener::OnDisable() {
    // Must name the same object and method as the subscription, or nothing matches.
    if (Variable) Variable->RemoveListener({this, &BoolVarListener::OnEventRaised});
}

void BoolVarListener::OnEventRaised() {
    if (!Variable) return;
    Invoke(Variable->RuntimeValue() ? onTrue : onFalse);
}

}  // namespace game
