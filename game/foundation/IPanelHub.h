#pragma once

namespace game {

class UiComponentObservable;

// What a back-navigable panel tells the main interface: it opened (push it on the open
// panel stack) or a panel closed (pop the top, whichever it is).
class IPanelHub {
public:
    virtual ~IPanelHub() = default;
    virtual void UiComponentEnabled(UiComponentObservable& component) = 0;
    virtual void UiComponentDisabled() = 0;
};

}  // namespace game
