#pragma once

#include "engine/core/Action.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"

namespace game {

// Delayed actions. The delay is real time (not stopped by the gameplay pause); a delay of
// 0 acts at once, within the call. The wait is an unowned routine, so it outlives the
// caller; what it acts on is checked when it is due: an action whose target object was
// destroyed does nothing, a destroyed object is not touched. An action without a target
// object always runs.
class GeneralFunctions {
public:
    // The handle stops the wait early (engine::Routines::Stop); an empty handle when the
    // action already ran.
    static engine::RoutineHandle ActionWithDelay(engine::Action<> action, float delay);
    static engine::RoutineHandle DisableObjectWithDelay(engine::GameObject& gameObject, float delay);
};

}  // namespace game
