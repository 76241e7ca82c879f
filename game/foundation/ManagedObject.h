#pragma once

#include "game/foundation/DataAsset.h"
#include "game/foundation/Response.h"

namespace game {

// Base of the variable assets: the four configured lifecycle responses around the load
// and unload hooks.
class ManagedObject : public DataAsset {
public:
    using DataAsset::DataAsset;

    // Configured responses (wired by scene builders; any may stay empty).
    Response<> _onBeginEvent;
    Response<> _onEndEvent;
    Response<> _onEnableEvent;
    Response<> _onDisableEvent;

    // Load: OnAppStart, then the enable response.
    void OnLoad() override;
    // Unload: OnAppEnd, then the disable response.
    void OnUnload() override;

    virtual void OnAppStart();
    virtual void OnAppEnd();
};

}  // namespace game
