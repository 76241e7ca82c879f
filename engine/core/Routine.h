#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

// A timed routine on C++20 coroutines. A member that returns Routine may co_await
// Wait(s) (game time), WaitRealtime(s), NextFrame(), EndOfFrame(), WaitUntil(pred) or
// another Routine. Started through Component::StartRoutine (stops when its object is
// deactivated or it is destroyed), Routines::Start(routine, owner) (stops when the owner
// is destroyed) or Routines::StartUnowned. A started routine runs at once up to its first
// wait, within the call.
class Routine {
public:
    enum class WaitKind { None, GameTime, RealTime, NextFrame, EndOfFrame, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;
        std::int64_t suspendedFrame = 0;
        bool suspendedInEndOfFrame = false;
        std::function<bool()> predicate;
        std::coroutine_handle<promise_type> child;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine frame to the caller (the scheduler or an awaiting parent).
    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

    // co_await on a child routine: the child starts at once; the parent resumes when the
    // child has finished.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// The awaitables. Each records what the routine waits for; the scheduler resumes it.
struct RoutineWait {
    Routine::WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

RoutineWait Wait(double seconds);
RoutineWait WaitRealtime(double seconds);
RoutineWait NextFrame();
RoutineWait EndOfFrame();
RoutineWait WaitUntil(std::function<bool()> predicate);

// Identifies a started routine for StopRoutine. 0 is no routine.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
