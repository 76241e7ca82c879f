#include "game/foundation/GeneralFunctions.h"

#include "engine/core/Ref.h"

namespace game {
namespace {
engine::Routine RunAfter(engine::Action<> action, float delay) {
    co_await engine::WaitRealtime(delay);
    action();
}

engine::Routine DisableAfter(engine::Ref<engine::GameObject> target, float delay) {
    co_await engine::WaitRealtime(delay);
    if (target) target->SetActive(false);
}
}  // namespace

engine::RoutineHandle GeneralFunctions::ActionWithDelay(engine::Action<> action, float delay) {
    if (delay <= 0.0f) {
        action();
        return {};
    }
    return engine::Routines::Start(RunAfter(std::move(action), delay));
}

engine::RoutineHandle GeneralFunctions::DisableObjectWithDelay(engine::GameObject& gameObject, float delay) {
    if (delay <= 0.0f) {
        gameObject.SetActive(false);
        return {};
    }
    return engine::Routines::Start(DisableAfter(engine::Ref<engine::GameObject>(gameObject), delay));
}

}  // namespace game
