#pragma once

#include "engine/core/Action.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"

namespace game {

// Delayed actions. The delay is real time (not stopped by the gameplay pause); a delay of
// 0 acts at once, within the call. A wait started on an object's behalf belongs to it:
// deactivating the owner does not cancel it, destroying it does, from the Destroy call on
// (a delay of 0 on an owner being destroyed does nothing). Besides, an action whose own
// target object is gone does nothing. Only an action that touches no object waits
// unowned, and says so.
class GeneralFunctions {
public:
    // The handle stops the wait early (engine::Routines::Stop); an empty handle when the
    // action already ran (or was refused).
    static engine::RoutineHandle ActionWithDelay(const engine::Object& owner, engine::Action<> action, float delay);
    static engine::RoutineHandle UnownedActionWithDelay(engine::Action<> action, float delay);
    // The wait belongs to `gameObject`.
    static engine::RoutineHandle DisableObjectWithDelay(engine::GameObject& gameObject, float delay);
};

}  // namespace game
