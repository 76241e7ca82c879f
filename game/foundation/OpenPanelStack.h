#pragma once

#include "engine/core/Ref.h"
#include "game/foundation/FixedSizeStack.h"
#include "game/foundation/IPanelHub.h"

namespace game {

// The open-panel stack of the main interface: it logs each push and close and keeps the
// last ten panels. A panel that closes leaves the stack wherever it is, so closing one
// under the top leaves the top where it was.
class OpenPanelStack : public IPanelHub {
public:
    static constexpr int kCapacity = 10;

    void UiComponentEnabled(UiComponentObservable& component) override;
    // A panel that is not on the stack (pushed out at the bottom by later ones) is logged
    // and the stack is left as it was.
    void UiComponentDisabled(UiComponentObservable& component) override;

    const FixedSizeStack<engine::Ref<UiComponentObservable>>& Panels() const { return _uiComponents; }
    // The top panel while it lives, else null.
    UiComponentObservable* Top() const;
    // The open panels, bottom first.
    std::vector<UiComponentObservable*> OpenPanels() const;

private:
    FixedSizeStack<engine::Ref<UiComponentObservable>> _uiComponents{kCapacity};
};

}  // namespace game
