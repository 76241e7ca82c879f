/*
 * Keeps the started routines in one list and resumes those whose wait is over. Add stores a
 * routine and runs it to its first wait; later each Resume walk asks IsReady about the innermost
 * child, and Advance goes on from there. Stopping a running routine only marks it, and Advance
 * frees its frame once control is back. A depth counter holds back Collect while a walk is under
 * way, so that the walk's indexes keep their meaning.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"

#include <algorithm>

namespace engine {
namespace {
Routine::Handle Innermost(Routine::Handle handle) {
    while (handle.promise().child) handle = handle.promise().child;
    return handle;
}
}  // namespace

RoutineScheduler::~RoutineScheduler() { StopAll(); }

// An unowned routine has a null token and so never counts as orphaned.
bool RoutineScheduler::Entry::OwnerGone() const { return owner && !owner->object; }

RoutineHandle RoutineScheduler::Start(Routine routine, const Object& owner, Tie tie) {
    if (IsBeingDestroyed(owner)) {
        Log::Error("A routine for '{}' was not started because it is being destroyed", owner.name());
        return {};
    }
    return Add(std::move(routine), owner.Life(), tie == Tie::Activity);
}

RoutineHandle RoutineScheduler::StartUnowned(Routine routine) { return Add(std::move(routine), nullptr, false); }

RoutineHandle RoutineScheduler::Add(Routine routine, std::shared_ptr<ObjectLife> owner, bool endsWithActivity) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->handle = handle;
    entry->owner = std::move(owner);
    entry->endsWithActivity = endsWithActivity;
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    ++resumeDepth_;
    Advance(ref);
    --resumeDepth_;
    // The id is copied before Collect, which frees the entry if the routine has already finished.
    // The caller then holds an id that matches nothing, and Stop ignores it.
    RoutineHandle result{ref.id};
    if (resumeDepth_ == 0) Collect();
    return result;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& entry : entries_) {
        if (entry->id != handle.id) continue;
        // The emptied entry stays in the list until a later Collect, because a walk further out
        // may be calling this.
        StopEntry(*entry);
        return;
    }
}

void RoutineScheduler::StopStartedBy(const Object& owner) {
    for (auto& entry : entries_) {
        if (entry->endsWithActivity && entry->owner == owner.Life()) StopEntry(*entry);
    }
}

void RoutineScheduler::StopOwnedBy(const Object& owner) {
    for (auto& entry : entries_) {
        if (entry->owner == owner.Life()) StopEntry(*entry);
    }
}

void RoutineScheduler::StopAll() {
    for (auto& entry : entries_) StopEntry(*entry);
    if (resumeDepth_ == 0) Collect();
}

void RoutineScheduler::StopEntry(Entry& entry) {
    if (entry.stopped) return;
    entry.stopped = true;
    // The frame of a running routine cannot be destroyed under it; Advance releases it when the
    // routine suspends or ends.
    if (!entry.running) Release(entry);
}

void RoutineScheduler::Resume(Phase phase) {
    // The former phase returns afterwards, so a routine started later, during Render, is not taken
    // for one inside the end-of-frame pass.
    Phase outer = phase_;
    phase_ = phase;
    ++resumeDepth_;
    // Routines started during this walk are appended; they already ran to their first
    // wait and are looked at from the next walk on.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.stopped || !entry.handle || entry.running) continue;
        if (entry.OwnerGone()) {
            StopEntry(entry);
            continue;
        }
        if (IsReady(Innermost(entry.handle).promise(), phase)) Advance(entry);
    }
    --resumeDepth_;
    phase_ = outer;
    if (resumeDepth_ == 0) Collect();
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) {
        return entry->handle && !entry->stopped && !entry->OwnerGone();
    }));
}

// A wait begun in frame 10 ends in frame 11 at the earliest, even one of 0 seconds. The exception
// is an end-of-frame wait begun before that pass, which ends in frame 10's own pass.
bool RoutineScheduler::IsReady(const Routine::promise_type& promise, Phase phase) const {
    const TimeState& time = Runtime::Current().time();
    if (promise.wait == Routine::WaitKind::EndOfFrame) {
        return phase == Phase::EndOfFrame &&
               (!promise.suspendedInEndOfFrame || time.frameCount > promise.suspendedFrame);
    }
    if (phase != Phase::AfterUpdate || time.frameCount <= promise.suspendedFrame) return false;
    switch (promise.wait) {
        case Routine::WaitKind::GameTime: return time.time >= promise.until;
        case Routine::WaitKind::RealTime: return time.realtimeSinceStartup >= promise.until;
        // An empty predicate counts as fulfilled, since calling an empty std::function would
        // throw.
        case Routine::WaitKind::Until: return !promise.predicate || promise.predicate();
        case Routine::WaitKind::None:
        case Routine::WaitKind::NextFrame: return true;
        default: return false;
    }
}

void RoutineScheduler::Advance(Entry& entry) {
    entry.running = true;
    // Each turn resumes the innermost routine once. If an outer routine awaits a middle one that
    // awaits an inner one, a finished inner one is destroyed and the middle one goes on at once;
    // if that then waits, the loop ends. A stop during the resume keeps the parents from going on.
    while (!entry.stopped) {
        Routine::Handle parent;
        Routine::Handle leaf = entry.handle;
        while (leaf.promise().child) {
            parent = leaf;
            leaf = leaf.promise().child;
        }
        leaf.resume();
        if (!leaf.done() || !parent) break;
        // A child finished: drop it and let its parent go on within the same frame.
        leaf.destroy();
        parent.promise().child = {};
        parent.promise().wait = Routine::WaitKind::None;
    }
    entry.running = false;
    if (entry.stopped || entry.handle.done()) Release(entry);
}

void RoutineScheduler::Release(Entry& entry) {
    DestroyChain(entry.handle);
    entry.handle = {};
    entry.stopped = true;
}

void RoutineScheduler::DestroyChain(Routine::Handle handle) {
    while (handle) {
        // The child link lives in the promise, inside the frame about to be destroyed, so it is
        // read first.
        Routine::Handle child = handle.promise().child;
        handle.destroy();
        handle = child;
    }
}

void RoutineScheduler::Collect() {
    std::erase_if(entries_, [](const auto& entry) { return !entry->handle && !entry->running; });
}

RoutineHandle Routines::Start(Routine routine, const Object& owner) {
    return Runtime::Current().routines().Start(std::move(routine), owner, RoutineScheduler::Tie::Life);
}

RoutineHandle Routines::StartUnowned(Routine routine) {
    return Runtime::Current().routines().StartUnowned(std::move(routine));
}

void Routines::Stop(RoutineHandle handle) { Runtime::Current().routines().Stop(handle); }

}  // namespace engine
