#include "engine/core/RoutineScheduler.h"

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

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->handle = handle;
    entry->owner = owner;
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    ++resumeDepth_;
    Advance(ref);
    --resumeDepth_;
    RoutineHandle result{ref.id};
    if (resumeDepth_ == 0) Collect();
    return result;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& entry : entries_) {
        if (entry->id != handle.id) continue;
        entry->stopped = true;
        if (!entry->running) Release(*entry);
        return;
    }
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    for (auto& entry : entries_) {
        if (entry->owner != owner || entry->stopped) continue;
        entry->stopped = true;
        if (!entry->running) Release(*entry);
    }
}

void RoutineScheduler::StopAll() {
    for (auto& entry : entries_) {
        entry->stopped = true;
        if (!entry->running) Release(*entry);
    }
    if (resumeDepth_ == 0) Collect();
}

void RoutineScheduler::Resume(Phase phase) {
    Phase outer = phase_;
    phase_ = phase;
    ++resumeDepth_;
    // Routines started during this walk are appended; they already ran to their first
    // wait and are looked at from the next walk on.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.stopped || !entry.handle || entry.running) continue;
        if (IsReady(Innermost(entry.handle).promise(), phase)) Advance(entry);
    }
    --resumeDepth_;
    phase_ = outer;
    if (resumeDepth_ == 0) Collect();
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) {
        return entry->handle && !entry->stopped;
    }));
}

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
        case Routine::WaitKind::Until: return !promise.predicate || promise.predicate();
        case Routine::WaitKind::None:
        case Routine::WaitKind::NextFrame: return true;
        default: return false;
    }
}

void RoutineScheduler::Advance(Entry& entry) {
    entry.running = true;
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
        Routine::Handle child = handle.promise().child;
        handle.destroy();
        handle = child;
    }
}

void RoutineScheduler::Collect() {
    std::erase_if(entries_, [](const auto& entry) { return !entry->handle && !entry->running; });
}

RoutineHandle Routines::Start(Routine routine) {
    return Runtime::Current().routines().Start(std::move(routine), nullptr);
}

void Routines::Stop(RoutineHandle handle) { Runtime::Current().routines().Stop(handle); }

}  // namespace engine
