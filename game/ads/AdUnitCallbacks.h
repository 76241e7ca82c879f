#pragma once

#include "engine/core/Action.h"

namespace game {

// The callbacks a provider keeps on one ad unit. Recording replaces the callbacks given and
// leaves the others as they were.
struct AdUnitCallbacks {
    engine::Action<> OnCompelete;
    engine::Action<> OnError;
    engine::Action<> OnCanceled;
    // Receives the loaded unit's index.
    engine::Action<int> OnLoaded;

    void Record(const engine::Action<>& onCompelete, const engine::Action<>& onError,
                const engine::Action<>& onCanceled, const engine::Action<int>& onLoaded) {
        if (onCompelete) OnCompelete = onCompelete;
        if (onError) OnError = onError;
        if (onCanceled) OnCanceled = onCanceled;
        if (onLoaded) OnLoaded = onLoaded;
    }
};

}  // namespace game
