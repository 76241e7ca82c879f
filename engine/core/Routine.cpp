/*
 * Manages the coroutine frames of routines and records what a suspended routine waits for. A
 * Routine owns its frame until another routine awaits it; if it does not finish at once, the frame
 * passes to the parent's promise. The wait functions only describe a wait, and its clock starts
 * when the routine suspends on it.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <exception>

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown to learn its type. It is logged and goes no further, so whoever resumed the
        // routine does not see it.
        throw;
    } catch (const std::exception& error) {
        Log::Error("A routine stopped on an exception: {}", error.what());
    } catch (...) {
        Log::Error("A routine stopped on an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    // An unstarted or unawaited routine owns its frame (and any child it awaits).
    for (Handle h = handle_; h;) {
        // Read before the destroy, because the promise lives inside the frame.
        Handle child = h.promise().child;
        h.destroy();
        h = child;
    }
}

// Runs the child at once up to its first suspension. If it has already finished, returning false
// lets the parent carry on without suspending.
bool Routine::await_suspend(Handle parent) {
    handle_.resume();
    if (handle_.done()) {
        handle_.destroy();
        handle_ = {};
        return false;
    }
    parent.promise().wait = WaitKind::Child;
    parent.promise().child = Release();
    return true;
}

void RoutineWait::await_suspend(Routine::Handle handle) {
    Runtime& runtime = Runtime::Current();
    const TimeState& time = runtime.time();
    auto& promise = handle.promise();
    promise.wait = kind;
    promise.suspendedFrame = time.frameCount;
    promise.suspendedInEndOfFrame = runtime.routines().InEndOfFrame();
    promise.predicate = predicate;
    // Deadlines are absolute: Wait(2.5) at game time 10 stores 12.5. Real-time waits add to the
    // other clock, so the two must not be compared.
    if (kind == Routine::WaitKind::GameTime) promise.until = time.time + seconds;
    if (kind == Routine::WaitKind::RealTime) promise.until = time.realtimeSinceStartup + seconds;
}

RoutineWait Wait(double seconds) { return {Routine::WaitKind::GameTime, seconds, {}}; }
RoutineWait WaitRealtime(double seconds) { return {Routine::WaitKind::RealTime, seconds, {}}; }
RoutineWait NextFrame() { return {Routine::WaitKind::NextFrame, 0.0, {}}; }
RoutineWait EndOfFrame() { return {Routine::WaitKind::EndOfFrame, 0.0, {}}; }
RoutineWait WaitUntil(std::function<bool()> predicate) {
    return {Routine::WaitKind::Until, 0.0, std::move(predicate)};
}

}  // namespace engine
