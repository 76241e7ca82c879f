#pragma once

#include "engine/core/ComponentLifecycle.h"
#include "engine/core/LogLevel.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/RuntimeModule.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/ServiceRegistry.h"
#include "engine/core/TimeState.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// One per process (and per test): owns every engine service. Creating one makes it the
// current runtime that the static façades forward to, and resets the registered statics.
//
// Frame order: scene requests → input → pending Starts → fixed steps (FixedUpdate, then
// each module's FixedStep) → pending Starts → Update → routines → LateUpdate → animations
// → interface → end-of-frame routines → deferred destroys → render.
class Runtime {
public:
    struct LogEntry {
        LogLevel level;
        std::string line;
    };

    explicit Runtime(std::uint32_t seed = 0);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    static Runtime& Current();
    static Runtime* TryCurrent();

    // Runs one frame that took `realDeltaSeconds` of real time (in the background: only the
    // real time passes).
    void Frame(float realDeltaSeconds);
    // Runs frames of `frameSeconds` until `seconds` of real time have passed.
    void RunFor(double seconds, float frameSeconds = 1.0f / 60.0f);

    // The application goes to the background (true) or comes back: each change is told to
    // every active component (OnApplicationPause). While in the background no frame runs, as
    // on a phone: Frame only lets real time pass.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return applicationPaused_; }
    void Quit();
    bool QuitRequested() const { return quitRequested_; }

    TimeState& time() { return time_; }
    SceneSystem& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return *routines_; }
    ComponentLifecycle& lifecycle() { return *lifecycle_; }
    ServiceRegistry& services() { return services_; }
    std::mt19937& random() { return random_; }
    std::uint64_t NextInstanceId() { return nextInstanceId_++; }

    template <class T>
    T& AddModule(std::unique_ptr<T> module) {
        T& ref = *module;
        moduleIndex_[std::type_index(typeid(T))] = module.get();
        modules_.push_back(std::move(module));
        return ref;
    }
    template <class T>
    T* FindModule() const {
        auto it = moduleIndex_.find(std::type_index(typeid(T)));
        return it == moduleIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // The most recent log lines (bounded), for tests and the state dump.
    void RecordLog(LogLevel level, std::string_view line);
    const std::deque<LogEntry>& RecentLog() const { return log_; }
    bool LogContains(std::string_view fragment) const;
    std::size_t LogCount(std::string_view fragment) const;

private:
    static constexpr std::size_t kLogHistory = 512;
    static constexpr int kMaxFixedStepsPerFrame = 8;

    void AdvanceClocks(float realDelta);
    void RunFixedSteps();

    Runtime* previous_;
    TimeState time_;
    double fixedAccumulator_ = 0.0;
    std::mt19937 random_;
    std::uint64_t nextInstanceId_ = 1;
    bool quitRequested_ = false;
    bool applicationPaused_ = false;
    std::deque<LogEntry> log_;
    // Handles only; it outlives the scenes so that services leaving on destroy find it.
    ServiceRegistry services_;
    // Declared in teardown order: scenes go first (their components still use routines
    // and modules), modules last.
    std::vector<std::unique_ptr<RuntimeModule>> modules_;
    std::unordered_map<std::type_index, RuntimeModule*> moduleIndex_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<ComponentLifecycle> lifecycle_;
    std::unique_ptr<SceneSystem> scenes_;
};

}  // namespace engine
