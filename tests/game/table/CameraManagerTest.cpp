/*
 * Checks that a stage number raised on an event channel shakes the camera around its resting
 * place, and that a shake ends, is replaced or never starts when it should. The fixture builds a
 * camera manager from three stages and a channel. Tests raise a stage or call Shake directly, step
 * the runtime in fixed frames, and compare Offset, the camera's position less its origin, with a
 * computed value or a bound.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/foundation/AnimationCurve.h"
#include "game/foundation/IntGameEvent.h"
#include "game/foundation/ShakePropertiesVariable.h"
#include "game/table/CameraManager.h"
#include "game/table/PerlinNoise.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace game::test {
namespace {

// Intensity sets how fast the noise is walked through and amplitude scales the offset. With a time
// of 0.5 the curve holds curveValue until 0.25 and reaches 0 at 0.5.
ShakeProperties Stage(float time, float curveValue, float intensity, float amplitude) {
    // Held at curveValue for the first half, then down to 0 at the end, as the game's stages are.
    return {time, AnimationCurve({{0.0f, curveValue}, {0.5f * time, curveValue}, {time, 0.0f}}), intensity, amplitude};
}

// A camera away from the origin with three stages: a long wild one, a short mild one and a
// still one. Frames of a tenth of a second.
class CameraManagerTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.1f;
    // Not zero, so a camera placed at the bare offset instead of origin plus offset would fail the
    // checks.
    const glm::vec3 kOrigin{1.0f, 15.0f, -7.0f};

    CameraManagerTest() {
        for (ShakePropertiesVariable* stage : {&wild, &mild, &still}) stage->OnAppStart();
        engine::GameObject& object = engine::GameObject::Create("Main Camera");
        // The object stays inactive while its position, stages and channel are set, so the
        // component first becomes active with all of them in place.
        object.SetActive(false);
        object.transform().SetPosition(kOrigin);
        camera = &object.AddComponent<CameraManager>();
        // The order gives the numbers the tests raise: 0 is wild, 1 is mild and 2 is still.
        camera->_shakeStagesProperties = {wild, mild, still};
        camera->_cameraShakeEvent = channel;
        object.SetActive(true);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
    }
    glm::vec3 Offset() const { return camera->transform().position() - kOrigin; }

    engine::Runtime runtime;
    ShakePropertiesVariable wild{"Wild", Stage(3.0f, 1.0f, 3.0f, 100.0f)};
    ShakePropertiesVariable mild{"Mild", Stage(0.5f, 1.0f, 3.0f, 1.0f)};
    ShakePropertiesVariable still{"Still", Stage(0.5f, 1.0f, 3.0f, 0.0f)};
    IntGameEvent channel{"CameraShakeEvent"};
    CameraManager* camera = nullptr;
};

TEST_F(CameraManagerTest, TheOffsetFollowsTheNoiseOnTheGameClockScaledByAmplitudeAndCurve) {
    // Moves the game clock off zero first, so noise counted from the raise instead of from the
    // game's start would not match.
    Frames(3);
    channel.Raise(1);
    // The raise took the first step; each frame takes one more.
    for (int step = 2; step <= 4; ++step) {
        Frames(1);
        const float travel = static_cast<float>(engine::Time::TimeSinceStart()) * 3.0f;
        // Step 2 reads the curve at 0.2 s, on its held half; steps 3 and 4 read it at 0.3 and 0.4
        // s, on the way down.
        const float envelope = mild.RuntimeValue().AnimationCurve.Evaluate(kFrame * static_cast<float>(step));
        // The axes start at 10 and 100 in the noise so that they move differently, and taking off
        // 0.5 lets the offset go both ways. The mild stage's amplitude is 1, so it needs no factor
        // here.
        const glm::vec3 expected =
            glm::vec3(PerlinNoise(10.0f + travel, 1.0f) - 0.5f, PerlinNoise(100.0f + travel, 1.0f) - 0.5f, 0.0f) *
            envelope;
        EXPECT_NEAR(glm::length(Offset() - expected), 0.0f, 1e-5f) << "step " << step;
        EXPECT_NEAR(glm::length(camera->ShakePosition() - Offset()), 0.0f, 1e-5f);
    }
    // With the raise and the three frames above this makes nine steps, 0.9 s, well past the
    // stage's 0.5 s.
    Frames(5);
    EXPECT_EQ(Offset(), glm::vec3(0.0f)) << "the curve ends at 0, so the camera rests where it began";
}

TEST_F(CameraManagerTest, ANewShakeReplacesTheRunningOneAndRunsItsFullTime) {
    channel.Raise(0);
    Frames(1);
    EXPECT_GT(glm::length(Offset()), 0.5f) << "the wild stage throws the camera far";
    channel.Raise(1);
    // Noise between 0 and 1 moves each axis by at most 0.5 at amplitude 1, a length of about 0.71,
    // so 0.75 leaves a small margin. The wild stage's amplitude is 100 times larger.
    EXPECT_LE(glm::length(Offset()), 0.75f) << "at once from the origin plus the new offset";
    glm::vec3 last = Offset();
    int moves = 0;
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        EXPECT_LE(glm::length(Offset()), 0.75f) << "the wild shake is over, frame " << i;
        if (Offset() != last) ++moves;
        last = Offset();
    }
    EXPECT_EQ(moves, 4) << "the mild shake moves the camera every frame of its half second";
    // Three more seconds are as long as the whole wild stage, so any remainder of it would have
    // shown up and ended.
    Frames(30);
    EXPECT_EQ(Offset(), glm::vec3(0.0f)) << "and the wild one, with 2.5 s left, never comes back";
}

TEST_F(CameraManagerTest, AStageThatIsNotConfiguredIsIgnoredAndTheRunningShakeGoesOn) {
    channel.Raise(1);
    // The valid stages are 0 to 2, so -1 and 3 lie just outside on either side.
    for (const int stage : {-1, 3, 40}) {
        camera->Shake(stage);
        EXPECT_TRUE(runtime.LogContains("no shake stage " + std::to_string(stage))) << stage;
    }
    Frames(2);
    EXPECT_NE(Offset(), glm::vec3(0.0f)) << "the mild shake still runs";
    channel.Raise(2);
    // The mild shake would be at 0.4 s here, still short of its end, so a zero offset comes from
    // the replacement and not from it running out.
    Frames(1);
    EXPECT_EQ(Offset(), glm::vec3(0.0f)) << "the still stage replaced it";
}

TEST_F(CameraManagerTest, ADisabledCameraManagerDoesNotListen) {
    camera->SetEnabled(false);
    channel.Raise(0);
    Frames(2);
    EXPECT_EQ(Offset(), glm::vec3(0.0f));
    // A count of 0 shows that disabling takes the handler off the channel, rather than leaving it
    // there to ignore the call.
    EXPECT_EQ(channel.FunctionCount(), 0u);
}

}  // namespace
}  // namespace game::test
