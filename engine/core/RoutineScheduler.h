#pragma once

#include "engine/core/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Component;

// Runs the started routines: time, real-time, next-frame and predicate waits resume after
// Update, end-of-frame waits after the interface pass. Stopping a routine from inside
// itself is safe: its frame is released once it has suspended.
class RoutineScheduler {
public:
    enum class Phase { AfterUpdate, EndOfFrame };

    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // `owner` may be null: such a routine runs until it ends or is stopped.
    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(RoutineHandle handle);
    void StopOwnedBy(const Component* owner);
    void StopAll();

    void Resume(Phase phase);
    std::size_t Count() const;
    bool InEndOfFrame() const { return phase_ == Phase::EndOfFrame && resumeDepth_ > 0; }

private:
    struct Entry {
        std::uint64_t id = 0;
        Routine::Handle handle;
        const Component* owner = nullptr;
        bool stopped = false;
        bool running = false;
    };

    bool IsReady(const Routine::promise_type& promise, Phase phase) const;
    // Resumes the innermost routine of the chain and unwinds finished children.
    void Advance(Entry& entry);
    void Release(Entry& entry);
    static void DestroyChain(Routine::Handle handle);
    void Collect();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    int resumeDepth_ = 0;
    Phase phase_ = Phase::AfterUpdate;
};

// Static façade for routines that no component owns (delayed actions and the like).
class Routines {
public:
    static RoutineHandle Start(Routine routine);
    static void Stop(RoutineHandle handle);
};

}  // namespace engine
