#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "game/table/Dozer.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace game::test {
namespace {

// A plate at z = 0 moving at 1 unit/s to the threshold -2, resting 0.5 s at each end. Frames
// of 0.25 s keep every position exact.
class DozerTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    void SetUp() override {
        dozer = &engine::GameObject::Create("Pusher").AddComponent<Dozer>(-2.0f, 1.0f, 0.5f);
        dozer->DozerRestarted.Add(engine::Action<>::Of([this] {
            ++restarts;
            restartedWhileResting = dozer->IsResting();
            restartZ = Z();
        }));
    }

    float Z() const { return dozer->transform().position().z; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
    }
    // Frames until the plate starts resting; returns how many it took.
    int FramesUntilRest() {
        for (int i = 1; i < 100; ++i) {
            runtime.Frame(kFrame);
            if (dozer->IsResting()) return i;
        }
        return -1;
    }

    engine::Runtime runtime;
    Dozer* dozer = nullptr;
    int restarts = 0;
    bool restartedWhileResting = true;
    float restartZ = 0.0f;
};

TEST_F(DozerTest, TheForwardStrokeEndsOnTheFirstFrameBelowTheThresholdAndRestsLongerThanTheDelay) {
    EXPECT_TRUE(dozer->IsCoinPusherGoingForward());
    EXPECT_EQ(FramesUntilRest(), 9) << "at -2.0 the stroke goes on; -2.25 is the first position below -2";
    EXPECT_FLOAT_EQ(Z(), -2.25f);
    EXPECT_FALSE(dozer->IsCoinPusherGoingForward());

    // The rest ends once its timer is strictly above 0.5 s, after 0.75 s; the plate moves
    // again in the frame after.
    int stillFrames = 0;
    for (runtime.Frame(kFrame); Z() == -2.25f && stillFrames < 100; runtime.Frame(kFrame)) ++stillFrames;
    EXPECT_EQ(stillFrames, 3);
    EXPECT_GT(stillFrames * kFrame, dozer->_coinPusherDelay);
    EXPECT_FLOAT_EQ(Z(), -2.0f);
}

TEST_F(DozerTest, DozerRestartedComesOncePerCycleAtTheBackBeforeTheRest) {
    FramesUntilRest();                // forward stroke
    Frames(3);                        // rest at the front
    EXPECT_EQ(restarts, 0) << "the front end raises nothing";
    FramesUntilRest();                // backward stroke
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(restartedWhileResting) << "raised before the rest begins";
    EXPECT_GT(restartZ, dozer->InitialPosZ());
    EXPECT_TRUE(dozer->IsCoinPusherGoingForward());

    Frames(3);
    FramesUntilRest();  // the next forward stroke
    EXPECT_EQ(restarts, 1);
    Frames(3);
    FramesUntilRest();
    EXPECT_EQ(restarts, 2);
}

TEST_F(DozerTest, ForcingForwardDuringTheBackwardStrokeTurnsAtOnceAndSkipsThatCyclesRestart) {
    FramesUntilRest();
    Frames(3);
    Frames(2);  // moving back: -2.0, then -1.75
    ASSERT_FALSE(dozer->IsCoinPusherGoingForward());
    const float before = Z();
    dozer->ForcePusherMoveForward();
    Frames(1);
    EXPECT_FLOAT_EQ(Z(), before - 0.25f) << "the plate turns at once";
    FramesUntilRest();
    Frames(3);
    FramesUntilRest();  // back again to the rest position
    EXPECT_EQ(restarts, 1) << "only the completed backward stroke raises it";

    // A plate resting at the front finishes its rest first, then moves forward.
    Frames(3);
    FramesUntilRest();
    ASSERT_TRUE(dozer->IsResting());
    dozer->ForcePusherMoveForward();
    const float resting = Z();
    Frames(3);
    EXPECT_FLOAT_EQ(Z(), resting);
    Frames(1);
    EXPECT_LT(Z(), resting);
}

TEST_F(DozerTest, AnInactivePlateKeepsItsStrokeAndRestTimer) {
    Frames(3);
    dozer->Active = false;
    Frames(4);
    EXPECT_FLOAT_EQ(Z(), -0.75f);
    dozer->Active = true;
    Frames(1);
    EXPECT_FLOAT_EQ(Z(), -1.0f) << "the same stroke goes on";

    FramesUntilRest();
    Frames(1);
    dozer->Active = false;
    Frames(10);
    dozer->Active = true;
    EXPECT_TRUE(dozer->IsResting()) << "the rest timer did not run while inactive";
    Frames(2);
    EXPECT_FALSE(dozer->IsResting());
}

// A saved table's plate, put back while it rests at the front: it goes on forward from where
// it is put, at once; a place outside the stroke is its nearer end, and no number moves nothing.
TEST_F(DozerTest, PutOnItsStrokeThePlateGoesOnForwardFromThere) {
    FramesUntilRest();
    ASSERT_FALSE(dozer->IsCoinPusherGoingForward());
    for (const auto& [z, placed] : {std::pair{-1.0f, -1.0f}, std::pair{3.0f, 0.0f}, std::pair{-5.0f, -2.0f}}) {
        dozer->PlaceOnStroke(z);
        EXPECT_FLOAT_EQ(Z(), placed) << z;
        EXPECT_TRUE(dozer->IsCoinPusherGoingForward()) << z;
        EXPECT_FALSE(dozer->IsResting()) << z;
    }
    dozer->PlaceOnStroke(-1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Z(), -1.25f);
    dozer->PlaceOnStroke(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(Z(), -1.25f);
    EXPECT_EQ(restarts, 0);
}

TEST_F(DozerTest, ThePlateRemembersItsOwnLookWhenItWakesSoARecolourCanBeUndone) {
    engine::GameObject& plate = engine::GameObject::Create("Plate");
    plate.SetActive(false);
    auto& renderer = plate.AddComponent<engine::MeshRenderer>();
    renderer.colour = {0.85f, 0.82f, 0.77f, 1.0f};
    renderer.metallic = 0.2f;
    auto& pusher = plate.AddComponent<Dozer>();
    plate.SetActive(true);
    EXPECT_EQ(pusher.PusherRenderer.Get(), &renderer) << "its own renderer when data names none";
    const MeshMaterial own = pusher.MainPusherMaterial;
    EXPECT_EQ(own.colour, renderer.colour);

    renderer.colour = {1.0f, 0.2f, 0.1f, 1.0f};
    renderer.emissive = true;
    pusher.MainPusherMaterial.ApplyTo(*pusher.PusherRenderer);
    EXPECT_EQ(MeshMaterial::Of(renderer), own);
}

}  // namespace
}  // namespace game::test
