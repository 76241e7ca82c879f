/*
 * Marks the component loaded before raising its event, so listeners already see IsLoaded() true.
 */
#include "game/startup/LoadingComponent.h"

#include "engine/core/Log.h"

namespace game {

void LoadingComponent::OnLoadedInvoke() {
    engine::Log::Info("Loading Component Loaded");
    _loaded = true;
    _onLoaded.Raise();
}

}  // namespace game
