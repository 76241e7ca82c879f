#pragma once

#include <cstdint>

namespace engine {

// Static façade over the current runtime's clocks. Inside FixedUpdate and physics
// callbacks DeltaTime() is the fixed delta, as game code expects.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static double TimeSinceStart();
    static double UnscaledTime();
    static double RealtimeSinceStartup();
    static std::int64_t FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);
};

}  // namespace engine
