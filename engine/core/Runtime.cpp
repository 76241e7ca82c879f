/*
 * Runs the engine one frame at a time and owns its services. Frame moves the clocks, then drives
 * scene requests, components, routines and modules in a fixed order, so later stages see what
 * earlier ones did. Construction puts the runtime in g_current and destruction puts the former one
 * back, so nested runtimes must end in reverse order of creation. Pausing and quitting set a flag
 * first and then tell the enabled components.
 */
#include "engine/core/Runtime.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticRegistry.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {
// The runtime that the static façades forward to. Set by the newest live runtime.
Runtime* g_current = nullptr;

// Collects first and calls afterwards, because a call may create or destroy objects. A target that
// an earlier call merely disabled is still called. The persistent scene is added by hand, as
// Loaded leaves it out.
template <class F>
void ForEachEnabledComponent(SceneSystem& scenes, F&& call) {
    std::vector<Scene*> all = scenes.Loaded();
    all.push_back(&scenes.Persistent());
    std::vector<Ref<Component>> targets;
    for (Scene* scene : all) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            for (Component* component : root->GetComponentsInChildren<Component>()) {
                if (component->IsActiveAndEnabled()) targets.emplace_back(component);
            }
        }
    }
    for (auto& target : targets) {
        if (Component* component = target.Get()) call(*component);
    }
}
}  // namespace

Runtime::Runtime(std::uint32_t seed)
    : previous_(g_current),
      random_(seed),
      routines_(std::make_unique<RoutineScheduler>()),
      lifecycle_(std::make_unique<ComponentLifecycle>()),
      scenes_(std::make_unique<SceneSystem>()) {
    g_current = this;
    StaticRegistry::ResetAll();
}

Runtime::~Runtime() {
    // Unloading reaches the lifecycle through Current, so this runtime must still be the current
    // one here.
    scenes_->UnloadAll();
    routines_->StopAll();
    while (!modules_.empty()) modules_.pop_back();
    moduleIndex_.clear();
    StaticRegistry::ResetAll();
    g_current = previous_;
}

Runtime& Runtime::Current() {
    assert(g_current && "no engine runtime exists");
    return *g_current;
}

Runtime* Runtime::TryCurrent() { return g_current; }

void Runtime::Frame(float realDeltaSeconds) {
    if (applicationPaused_) {
        // Real time goes on for the clocks that measure time away; nothing else runs.
        time_.realtimeSinceStartup += std::max(0.0f, realDeltaSeconds);
        return;
    }
    AdvanceClocks(realDeltaSeconds);
    // Requests queued while components run wait for this point of a later frame, so a requested
    // unload does not pull a scene away in the middle of a phase.
    scenes_->ProcessRequests();
    for (auto& module : modules_) module->BeginFrame();
    lifecycle_->RunPendingStarts();
    RunFixedSteps();
    lifecycle_->RunPendingStarts();
    lifecycle_->RunPhase(kPhaseUpdate);
    routines_->Resume(RoutineScheduler::Phase::AfterUpdate);
    lifecycle_->RunPhase(kPhaseLateUpdate);
    for (auto& module : modules_) module->Animate(time_.deltaTime, time_.unscaledDeltaTime);
    for (auto& module : modules_) module->Interface();
    routines_->Resume(RoutineScheduler::Phase::EndOfFrame);
    lifecycle_->ProcessDestroys();
    for (auto& module : modules_) module->Render();
}

void Runtime::RunFor(double seconds, float frameSeconds) {
    // The number of frames is rounded: 1 second at 0.3 per frame gives 3 frames, or 0.9 seconds.
    // frameSeconds must not be 0.
    const auto frames = static_cast<std::int64_t>(std::llround(seconds / frameSeconds));
    for (std::int64_t i = 0; i < frames && !quitRequested_; ++i) Frame(frameSeconds);
}

void Runtime::AdvanceClocks(float realDelta) {
    realDelta = std::max(0.0f, realDelta);
    time_.frameCount += 1;
    time_.unscaledDeltaTime = realDelta;
    // The cap applies before the scale, so at scale 2 a long hitch gives twice the cap.
    time_.deltaTime = std::min(realDelta, TimeState::kMaximumDeltaTime) * time_.timeScale;
    time_.realtimeSinceStartup += realDelta;
    time_.unscaledTime += realDelta;
    time_.time += time_.deltaTime;
}

// With a step of 0.02, an accumulator of 0.05 runs two steps and keeps 0.01 for the next frame.
// One of 0.25 runs the allowed 8 steps, has 0.09 left, and fmod keeps 0.01 of that.
void Runtime::RunFixedSteps() {
    // A small tolerance keeps 60 Hz frames from drifting a step behind through rounding.
    constexpr double kTolerance = 1e-6;
    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    while (fixedAccumulator_ + kTolerance >= time_.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        time_.inFixedStep = true;
        time_.fixedTime += time_.fixedDeltaTime;
        lifecycle_->RunPhase(kPhaseFixedUpdate);
        for (auto& module : modules_) module->FixedStep(time_.fixedDeltaTime);
        time_.inFixedStep = false;
        fixedAccumulator_ -= time_.fixedDeltaTime;
        ++steps;
    }
    // A frame too long to catch up on drops the rest rather than spiral.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = std::fmod(fixedAccumulator_, time_.fixedDeltaTime);
}

void Runtime::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused_) return;
    // Set before the calls, so a component that asks sees the new state and a repeated request
    // from a callback returns at once.
    applicationPaused_ = paused;
    ForEachEnabledComponent(*scenes_, [paused](Component& component) { component.OnApplicationPause(paused); });
}

void Runtime::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    ForEachEnabledComponent(*scenes_, [](Component& component) { component.OnApplicationQuit(); });
}

void Runtime::RecordLog(LogLevel level, std::string_view line) {
    log_.push_back({level, std::string(line)});
    if (log_.size() > kLogHistory) log_.pop_front();
}

bool Runtime::LogContains(std::string_view fragment) const { return LogCount(fragment) > 0; }

// Counts lines, not occurrences, and only those still in the bounded history.
std::size_t Runtime::LogCount(std::string_view fragment) const {
    return static_cast<std::size_t>(std::count_if(log_.begin(), log_.end(), [fragment](const LogEntry& entry) {
        return entry.line.find(fragment) != std::string::npos;
    }));
}

}  // namespace engine
