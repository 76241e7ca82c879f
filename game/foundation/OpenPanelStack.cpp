#include "game/foundation/OpenPanelStack.h"

#include "engine/core/Debugger.h"
#include "engine/core/GameObject.h"
#include "game/foundation/UiComponentObservable.h"

#include <vector>

namespace game {

void OpenPanelStack::UiComponentEnabled(UiComponentObservable& component) {
    engine::Debugger::Log(component.gameObject().name() + "- pushed");
    _uiComponents.Push(engine::Ref<UiComponentObservable>(component));
}

// The panels above the closed one come off and go back on in their order; panels that were
// destroyed meanwhile stay off. The entry is matched by address, since a panel being
// destroyed closes while its handle may already read empty.
void OpenPanelStack::UiComponentDisabled(UiComponentObservable& component) {
    engine::Debugger::Log("Panel Closed");
    std::vector<engine::Ref<UiComponentObservable>> above;
    bool found = false;
    while (!found && _uiComponents.Count() > 0) {
        engine::Ref<UiComponentObservable> top = *_uiComponents.Pop();
        found = top.Erased().pointer == &component;
        if (!found && top) above.push_back(std::move(top));
    }
    for (auto it = above.rbegin(); it != above.rend(); ++it) _uiComponents.Push(*it);
    if (!found) engine::Log::Warning("Panel stack: {} closed but was not on it", component.gameObject().name());
}

UiComponentObservable* OpenPanelStack::Top() const {
    auto top = _uiComponents.Peek();
    return top ? top->Get() : nullptr;
}

std::vector<UiComponentObservable*> OpenPanelStack::OpenPanels() const {
    std::vector<UiComponentObservable*> open;
    const auto& slots = _uiComponents.ToArray();
    for (int i = 0; i < _uiComponents.Count(); ++i) {
        if (UiComponentObservable* panel = slots[static_cast<std::size_t>(i)].Get()) open.push_back(panel);
    }
    return open;
}

}  // namespace game
