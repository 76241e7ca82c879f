#pragma once

#include <cstdint>

namespace engine {

// The runtime's clocks, in seconds. Game time is scaled by `timeScale`; real time is
// what the frames were handed (headless runs hand a fixed frame time and never sleep).
struct TimeState {
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = kFixedDeltaTime;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;
    double fixedTime = 0.0;
    float timeScale = 1.0f;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
