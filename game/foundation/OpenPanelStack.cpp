#include "game/foundation/OpenPanelStack.h"

#include "engine/core/Debugger.h"
#include "engine/core/GameObject.h"
#include "game/foundation/UiComponentObservable.h"

namespace game {

void OpenPanelStack::UiComponentEnabled(UiComponentObservable& component) {
    engine::Debugger::Log(component.gameObject().name() + "- pushed");
    _uiComponents.Push(engine::Ref<UiComponentObservable>(component));
}

void OpenPanelStack::UiComponentDisabled() {
    engine::Debugger::Log("Panel Closed");
    _uiComponents.Pop();
}

UiComponentObservable* OpenPanelStack::Top() const {
    auto top = _uiComponents.Peek();
    return top ? top->Get() : nullptr;
}

}  // namespace game
