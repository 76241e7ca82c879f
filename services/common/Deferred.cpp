/*
 * Runs a callback later through a coroutine that the scheduler ties to the owner.
 */
#include "services/common/Deferred.h"

#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

namespace services {
namespace {
// Takes its parameters by value, since the coroutine outlives the arguments of Call.
engine::Routine AfterFrameAndDelay(double realSeconds, std::function<void()> call) {
    co_await engine::NextFrame();
    // The delay counts from the later frame, and 0 adds no wait.
    if (realSeconds > 0.0) co_await engine::WaitRealtime(realSeconds);
    call();
}
}  // namespace

void Deferred::Call(const engine::Object& owner, double realSeconds, std::function<void()> call) {
    engine::Routines::Start(AfterFrameAndDelay(realSeconds, std::move(call)), owner);
}

}  // namespace services
