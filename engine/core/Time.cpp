/*
 * Answers each clock query from the current runtime's TimeState and caches nothing. While
 * inFixedStep is set, DeltaTime and TimeSinceStart switch together to the fixed clock.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

#include <algorithm>

namespace engine {
namespace {
TimeState& State() { return Runtime::Current().time(); }
}  // namespace

float Time::DeltaTime() {
    const TimeState& s = State();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return State().fixedDeltaTime; }
double Time::TimeSinceStart() {
    const TimeState& s = State();
    return s.inFixedStep ? s.fixedTime : s.time;
}
double Time::UnscaledTime() { return State().unscaledTime; }
double Time::RealtimeSinceStartup() { return State().realtimeSinceStartup; }
std::int64_t Time::FrameCount() { return State().frameCount; }
float Time::TimeScale() { return State().timeScale; }
// Negative scales become 0, and so does NaN, because std::max keeps its first argument when the
// comparison fails.
void Time::SetTimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }

}  // namespace engine
