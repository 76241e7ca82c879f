#pragma once

#include "engine/core/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Object;
struct ObjectLife;

// Runs the started routines: time, real-time, next-frame and predicate waits resume after
// Update, end-of-frame waits after the interface pass. Stopping a routine from inside
// itself is safe: its frame is released once it has suspended.
//
// A routine has an owner or, explicitly, none. How it ends with its owner is its Tie; a
// routine whose owner is gone never resumes again, whoever forgot to stop it.
class RoutineScheduler {
public:
    enum class Phase { AfterUpdate, EndOfFrame };
    enum class Tie {
        // Component::StartRoutine: ends when the owner's object is deactivated or the owner
        // is destroyed.
        Activity,
        // Work started on an object's behalf: ends when the owner is destroyed, and only then.
        Life,
    };

    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Refused (logged, empty handle) for an owner that is being destroyed.
    RoutineHandle Start(Routine routine, const Object& owner, Tie tie);
    // Runs until it ends or is stopped: for work that acts on no object.
    RoutineHandle StartUnowned(Routine routine);
    void Stop(RoutineHandle handle);
    // The owner's object was deactivated (or StopAllRoutines): its Activity routines end.
    void StopStartedBy(const Object& owner);
    // The owner is being destroyed: every routine it owns ends.
    void StopOwnedBy(const Object& owner);
    void StopAll();

    void Resume(Phase phase);
    std::size_t Count() const;
    bool InEndOfFrame() const { return phase_ == Phase::EndOfFrame && resumeDepth_ > 0; }

private:
    struct Entry {
        std::uint64_t id = 0;
        Routine::Handle handle;
        // Null for an unowned routine. A life token, not an address: an object made later at
        // the same address owns nothing of this.
        std::shared_ptr<ObjectLife> owner;
        bool endsWithActivity = false;
        bool stopped = false;
        bool running = false;

        bool OwnerGone() const;
    };

    RoutineHandle Add(Routine routine, std::shared_ptr<ObjectLife> owner, bool endsWithActivity);
    bool IsReady(const Routine::promise_type& promise, Phase phase) const;
    // Resumes the innermost routine of the chain and unwinds finished children.
    void Advance(Entry& entry);
    void StopEntry(Entry& entry);
    void Release(Entry& entry);
    static void DestroyChain(Routine::Handle handle);
    void Collect();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    int resumeDepth_ = 0;
    Phase phase_ = Phase::AfterUpdate;
};

// Static façade for routines that no component starts for itself. One started on an
// object's behalf (an animation of a widget, a delayed action of a panel) names that
// object and ends when it is destroyed, not when it is deactivated; one that acts on no
// object at all says so by starting unowned.
class Routines {
public:
    static RoutineHandle Start(Routine routine, const Object& owner);
    static RoutineHandle StartUnowned(Routine routine);
    static void Stop(RoutineHandle handle);
};

}  // namespace engine
