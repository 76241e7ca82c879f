#pragma once

namespace game {

class UiComponentObservable;

// What a back-navigable panel tells the main interface: it opened (push it on the open
// panel stack) or it closed (take that panel off the stack, wherever it sits in it).
class IPanelHub {
public:
    virtual ~IPanelHub() = default;
    virtual void UiComponentEnabled(UiComponentObservable& component) = 0;
    virtual void UiComponentDisabled(UiComponentObservable& component) = 0;
};

}  // namespace game
