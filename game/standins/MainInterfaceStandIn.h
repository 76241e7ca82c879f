#pragma once

#include "engine/core/Component.h"
#include "game/foundation/IPanelHub.h"
#include "game/foundation/OpenPanelStack.h"
#include "game/services/IMainInterface.h"

namespace game {

// Until the main interface exists: keeps the open-panel stack that every back-navigable
// panel joins, and the player is on the main page while nothing is on it.
class MainInterfaceStandIn final : public engine::ComponentOf<MainInterfaceStandIn>,
                                   public IMainInterface,
                                   public IPanelHub {
public:
    // The main-interface and panel-hub services while it lives.
    void Awake() override;
    void OnDestroy() override;

    bool IsPlayerOnMainPage() override { return _panels.Top() == nullptr; }
    void UiComponentEnabled(UiComponentObservable& component) override { _panels.UiComponentEnabled(component); }
    void UiComponentDisabled() override { _panels.UiComponentDisabled(); }

    const OpenPanelStack& Panels() const { return _panels; }

private:
    OpenPanelStack _panels;
};

}  // namespace game
