#pragma once

#include "../table/TableScene.h"
#include "engine/core/ObjectQueries.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/IntVariable.h"
#include "game/powerups/PowerUpScript.h"

#include <gtest/gtest.h>

namespace game::test {

// The real game scene with its power-up effects, for the effects' tests: the table as the
// start-up leaves it, the effects found by type, and a completion action that counts.
class EffectScene : public ::testing::Test {
protected:
    static constexpr int kTopLevel = 100;

    void SetUp() override {
        scene.Load();
        pause = scene.assets().Get<BoolVariable>("GamePlayPause");
        ASSERT_NE(pause, nullptr);
        // At the top level no level-up popup pauses the table under an effect.
        scene.assets().Get<IntVariable>("PlayerLevel")->NewValue(kTopLevel);
    }

public:
    // Public, for the tables of cases that drive the scene.
    template <class T>
    T& Effect() {
        T* effect = engine::FindObjectOfType<T>();
        EXPECT_NE(effect, nullptr) << "the game scene holds no such effect";
        return *effect;
    }
    // An action that counts the calls into `completions`.
    engine::Action<> Counting(int& completions) {
        return engine::Action<>::Of([&completions] { ++completions; });
    }
    // Runs frames until `done` or `seconds` of game time have passed; true when done.
    template <class F>
    bool RunUntil(F done, double seconds) {
        for (double t = 0.0; t < seconds; t += TableScene::kFrame) {
            if (done()) return true;
            scene.Frame();
        }
        return done();
    }

    TableScene scene;
    BoolVariable* pause = nullptr;
};

}  // namespace game::test
