/*
 * Each public method either acts within the call or hands one of the two coroutines to the
 * scheduler, which returns the handle that can stop the wait. The owned variants pass an object
 * along with the routine, so the wait ends with that object; the unowned one passes none.
 */
#include "game/foundation/GeneralFunctions.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"

namespace game {
namespace {
// The action is taken by value so that the coroutine keeps its own copy across the wait.
engine::Routine RunAfter(engine::Action<> action, float delay) {
    co_await engine::WaitRealtime(delay);
    action();
}

// The routine is the object's own, so the object lives whenever it resumes.
engine::Routine DisableAfter(engine::GameObject& target, float delay) {
    co_await engine::WaitRealtime(delay);
    target.SetActive(false);
}
}  // namespace

engine::RoutineHandle GeneralFunctions::ActionWithDelay(const engine::Object& owner, engine::Action<> action,
                                                        float delay) {
    // A negative or NaN delay fails this test and is treated like 0.
    if (delay > 0.0f) return engine::Routines::Start(RunAfter(std::move(action), delay), owner);
    if (engine::IsBeingDestroyed(owner)) {
        engine::Log::Error("An action for '{}' was not run because it is being destroyed", owner.name());
        return {};
    }
    action();
    return {};
}

engine::RoutineHandle GeneralFunctions::UnownedActionWithDelay(engine::Action<> action, float delay) {
    if (delay > 0.0f) return engine::Routines::StartUnowned(RunAfter(std::move(action), delay));
    action();
    return {};
}

engine::RoutineHandle GeneralFunctions::DisableObjectWithDelay(engine::GameObject& gameObject, float delay) {
    if (delay > 0.0f) return engine::Routines::Start(DisableAfter(gameObject, delay), gameObject);
    gameObject.SetActive(false);
    return {};
}

}  // namespace game
