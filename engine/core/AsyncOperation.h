#pragma once

#include "engine/core/Event.h"

namespace engine {

// Progress of an asynchronous scene load or unload. A load stops at 0.9 until
// allowSceneActivation is set, then completes on a later frame.
struct AsyncOperation {
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
    Event<> completed;
};

}  // namespace engine
