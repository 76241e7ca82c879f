#pragma once

#include "engine/core/Component.h"
#include "game/foundation/IPanelHub.h"
#include "game/foundation/Response.h"

namespace game {

// Marks an interface panel that takes part in back-navigation: enabling it pushes it on
// the panel hub's stack, disabling it takes it off again.
//
// The hub is the IPanelHub service (the main interface); without one a panel joins no stack.
class UiComponentObservable : public engine::ComponentOf<UiComponentObservable> {
public:
    UiComponentObservable() = default;
    explicit UiComponentObservable(Response<> onClosed) : CustomeOnClosedAction(std::move(onClosed)) {}

    Response<> CustomeOnClosedAction;

    void OnEnable() override;
    void OnDisable() override;

    // The close that the back key applies to the top panel: the configured close action
    // when one of its calls has a live target, else the panel's object is deactivated.
    void ObjectOnClose();
};

}  // namespace game
