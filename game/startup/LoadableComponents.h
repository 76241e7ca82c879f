#pragma once

#include "engine/core/Ref.h"
#include "game/startup/LoadingComponent.h"

namespace game {

// One component the start-up waits for and its share of the loading bar, in percent. An
// entry without a component never holds the start-up and adds nothing to the bar.
struct LoadableComponents {
    engine::Ref<LoadingComponent> Component;
    int LoadingPercentage = 0;
    bool Loaded = false;
};

}  // namespace game
