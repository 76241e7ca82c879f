/*
 * Moves an effect by stepping the runtime by hand and reading its position after a known number of
 * frames. Ten frames of 0.05 s make up the half-second move, so five frames are the midpoint. The
 * destination is a world position while the start is local to the parent, which is why (1, 0, 0)
 * reads as (1, 2, 0) in world space.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "game/table/ParticleMover.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <memory>

namespace game::test {
namespace {

// An effect made at (1, 0, 0) under a parent at (0, 2, 0), sent to (5, 2, 0) in half a
// second at an even pace; frames of a twentieth of a second.
class ParticleMoverTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.05f;

    ParticleMoverTest() {
        runtime.AddModule(std::make_unique<engine::TweenSystem>());
        engine::GameObject& parent = engine::GameObject::Create("Hud");
        parent.transform().SetPosition({0.0f, 2.0f, 0.0f});
        engine::GameObject& effect = engine::GameObject::Create("Sparkles", &parent);
        // The effect stays hidden until a test shows it, so _moveOnEnable can still be chosen
        // before the first enable.
        effect.SetActive(false);
        effect.transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
        mover = &effect.AddComponent<ParticleMover>();
        mover->_destination = {5.0f, 2.0f, 0.0f};
        mover->_moveEase = engine::Ease::Linear;
        mover->_moveDuration = 0.5f;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
    }
    glm::vec3 Position() const { return mover->transform().position(); }

    engine::Runtime runtime;
    ParticleMover* mover = nullptr;
};

TEST_F(ParticleMoverTest, MoveGoesToTheDestinationAndComesBackAMomentAfterArriving) {
    mover->gameObject().SetActive(true);
    EXPECT_EQ(Position(), glm::vec3(1.0f, 2.0f, 0.0f)) << "not moving on enable unless asked";
    mover->Move();
    // Five frames are 0.25 s of 0.5 s; at an even pace x goes from 1 to 1 + 4 * 0.5 = 3.
    Frames(5);
    EXPECT_NEAR(Position().x, 3.0f, 1e-4f);
    Frames(5);
    EXPECT_NEAR(glm::length(Position() - mover->_destination), 0.0f, 1e-4f);
    Frames(1);
    EXPECT_NEAR(glm::length(Position() - mover->_destination), 0.0f, 1e-4f) << "it rests there a tenth of a second";
    // Three frames after arrival are 0.15 s, past the rest of 0.1 s; the single frame before was
    // only 0.05 s into it.
    Frames(2);
    EXPECT_EQ(mover->transform().localPosition(), glm::vec3(1.0f, 0.0f, 0.0f));
}

TEST_F(ParticleMoverTest, AMoverThatMovesOnEnableGoesEachTimeItIsShown) {
    mover->_moveOnEnable = true;
    mover->gameObject().SetActive(true);
    Frames(10);
    EXPECT_NEAR(glm::length(Position() - mover->_destination), 0.0f, 1e-4f);
    // Hidden right on arrival, before the rest is over, so the return has not happened yet.
    // ResetPos puts the effect back at its start; from x = 5 the second run could not be at 3
    // after five frames.
    mover->gameObject().SetActive(false);
    mover->ResetPos();
    mover->gameObject().SetActive(true);
    Frames(5);
    EXPECT_NEAR(Position().x, 3.0f, 1e-4f);
}

}  // namespace
}  // namespace game::test
