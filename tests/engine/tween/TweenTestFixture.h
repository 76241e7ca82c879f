#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {

// A runtime with a tween system, stepped in frames of a tenth of a second.
class TweenTestFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.1f;

    TweenTestFixture() : tweens_(runtime_.AddModule(std::make_unique<TweenSystem>())) {}

    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) runtime_.Frame(kFrame);
    }

    Runtime runtime_;
    TweenSystem& tweens_;
};

}  // namespace engine
