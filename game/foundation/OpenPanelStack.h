#pragma once

#include "engine/core/Ref.h"
#include "game/foundation/FixedSizeStack.h"
#include "game/foundation/IPanelHub.h"

namespace game {

// The open-panel stack of the main interface, usable on its own until that interface
// exists: it logs each push and pop and keeps the last ten panels.
class OpenPanelStack : public IPanelHub {
public:
    static constexpr int kCapacity = 10;

    void UiComponentEnabled(UiComponentObservable& component) override;
    void UiComponentDisabled() override;

    const FixedSizeStack<engine::Ref<UiComponentObservable>>& Panels() const { return _uiComponents; }
    // The top panel while it lives, else null.
    UiComponentObservable* Top() const;

private:
    FixedSizeStack<engine::Ref<UiComponentObservable>> _uiComponents{kCapacity};
};

}  // namespace game
