#pragma once

#include "engine/core/Routine.h"

#include <chrono>

namespace game {

class CustomExtensions {
public:
    // Inside a routine, `co_await CustomExtensions::GetAwaiter(500ms)` waits that long in
    // real time (the gameplay pause and the time scale do not stretch it).
    template <class Rep, class Period>
    static engine::RoutineWait GetAwaiter(std::chrono::duration<Rep, Period> timeSpan) {
        return engine::WaitRealtime(std::chrono::duration<double>(timeSpan).count());
    }
};

}  // namespace game
