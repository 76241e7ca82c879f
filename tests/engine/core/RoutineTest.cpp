/*
 * Runs coroutines inside a real Runtime and checks when they resume and what ends them. The
 * fixture loads an empty scene and puts a Waiter component in it, whose coroutines append to a
 * list of steps that shows how far each one got. A test starts a routine through the component, on
 * behalf of an owner object or without an owner, then advances time by hand with Frame or RunFor.
 * It then compares the steps, a counter or the scheduler's count of live routines.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

class Waiter : public ComponentOf<Waiter> {
public:
    std::vector<std::string> steps;

    // "begin" is recorded before the first wait, so a test can tell that the body started without
    // waiting for a frame.
    Routine WaitGame(double seconds) {
        steps.push_back("begin");
        co_await Wait(seconds);
        steps.push_back("after game wait");
    }
    Routine WaitReal(double seconds) {
        co_await WaitRealtime(seconds);
        steps.push_back("after real wait");
    }
    Routine Child() {
        steps.push_back("child");
        co_await NextFrame();
        steps.push_back("child done");
    }
    // Child is awaited directly and never passed to StartRoutine, so it runs as part of this
    // routine.
    Routine Parent() {
        co_await Child();
        steps.push_back("parent done");
    }
    // Has no end of its own: it leaves the scheduler only when something stops it. The first tick
    // comes one frame after the start.
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            steps.push_back("tick");
        }
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // A load is only a request until a frame runs, so the frame comes before the Waiter is
    // created. The object then goes into a loaded scene.
    RoutineTest() {
        runtime.scenes().Register(0, "Test", [](Scene&) {});
        runtime.scenes().Load(0, LoadSceneMode::Single, false);
        runtime.Frame(0.1f);
        waiter = &GameObject::Create("Waiter").AddComponent<Waiter>();
    }
    Runtime runtime;
    // Borrowed from its GameObject. After Destroy it can still be used until the next frame, and
    // the tests that destroy the object don't touch it later than that.
    Waiter* waiter;
};

TEST_F(RoutineTest, RunsAtOnceToTheFirstWait) {
    waiter->StartRoutine(waiter->WaitGame(1.0));
    EXPECT_EQ(waiter->steps, std::vector<std::string>{"begin"});
}

// With the scale at 0, ten frames of 0.1 s add no game time, so only the real-time wait of 0.5 s
// ends. At scale 1, 0.6 s covers the untouched 0.5 s wait with a frame to spare for rounding.
TEST_F(RoutineTest, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
    Time::SetTimeScale(0.0f);
    waiter->StartRoutine(waiter->WaitGame(0.5));
    waiter->StartRoutine(waiter->WaitReal(0.5));
    runtime.RunFor(1.0, 0.1f);
    EXPECT_EQ(waiter->steps, (std::vector<std::string>{"begin", "after real wait"}));

    Time::SetTimeScale(1.0f);
    runtime.RunFor(0.6, 0.1f);
    EXPECT_EQ(waiter->steps.back(), "after game wait");
}

// Starting the parent runs the child up to its NextFrame within the same call. One frame then
// finishes the child and resumes the parent too; the handover costs no extra frame.
TEST_F(RoutineTest, AnAwaitedRoutineFinishesBeforeItsParentGoesOn) {
    waiter->StartRoutine(waiter->Parent());
    EXPECT_EQ(waiter->steps, std::vector<std::string>{"child"});
    runtime.Frame(0.1f);
    EXPECT_EQ(waiter->steps, (std::vector<std::string>{"child", "child done", "parent done"}));
}

// The count drops to 0 inside SetActive, before any frame. Five more frames after reactivation add
// no tick, so the routine was ended and not merely paused.
TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesForGood) {
    waiter->StartRoutine(waiter->Forever());
    runtime.Frame(0.1f);
    EXPECT_EQ(waiter->steps.size(), 1u);

    waiter->gameObject().SetActive(false);
    EXPECT_EQ(runtime.routines().Count(), 0u);
    waiter->gameObject().SetActive(true);
    runtime.RunFor(0.5, 0.1f);
    EXPECT_EQ(waiter->steps.size(), 1u);
}

TEST_F(RoutineTest, DestroyingTheObjectStopsItsRoutines) {
    waiter->StartRoutine(waiter->Forever());
    Destroy(waiter->gameObject());
    runtime.RunFor(0.5, 0.1f);
    EXPECT_EQ(runtime.routines().Count(), 0u);
}

// Forever is stopped before a frame passes, so it leaves no "tick" among the steps. The 0.25 s
// wait ends around the third frame of 0.1 s, well within the 0.5 s run.
TEST_F(RoutineTest, StopRoutineStopsOnlyThatRoutine) {
    RoutineHandle forever = waiter->StartRoutine(waiter->Forever());
    waiter->StartRoutine(waiter->WaitGame(0.25));
    waiter->StopRoutine(forever);
    runtime.RunFor(0.5, 0.1f);
    EXPECT_EQ(waiter->steps, (std::vector<std::string>{"begin", "after game wait"}));
}

// The coroutine is still executing when SetActive stops it, so its frame has to stay alive until
// it suspends again. The first increment therefore runs and the second doesn't.
Routine StopsItsOwnObject(GameObject& object, int& after) {
    co_await NextFrame();
    object.SetActive(false);  // stops this very routine while it runs
    ++after;
    co_await NextFrame();
    ++after;
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    int after = 0;
    waiter->StartRoutine(StopsItsOwnObject(waiter->gameObject(), after));
    runtime.RunFor(0.5, 0.1f);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(runtime.routines().Count(), 0u);
}

// Each wait begins when the previous one ended. Three waits of 0.1 s need about three frames, and
// the five the test runs leave room for rounding.
Routine Unowned(int& ticks) {
    for (int i = 0; i < 3; ++i) {
        co_await WaitRealtime(0.1);
        ++ticks;
    }
}

TEST_F(RoutineTest, AnUnownedRoutineOutlivesSceneLoads) {
    int ticks = 0;
    Routines::StartUnowned(Unowned(ticks));
    runtime.scenes().Load(0, LoadSceneMode::Single, false);
    runtime.RunFor(0.5, 0.1f);
    EXPECT_EQ(ticks, 3);
}

// The coroutine keeps the reference, not a copy of the number, so the counter must live as long as
// the routine can resume.
Routine Ticks(int& ticks) {
    for (;;) {
        co_await NextFrame();
        ++ticks;
    }
}

// Unlike StartRoutine on a component, Routines::Start with a GameObject as owner ties the routine
// to that object's destruction and not to its active state.
TEST_F(RoutineTest, WorkStartedOnAnObjectsBehalfSurvivesDeactivationAndEndsWithItsDestroyCall) {
    int ticks = 0;
    GameObject& panel = GameObject::Create("Panel");
    Routines::Start(Ticks(ticks), panel);
    panel.SetActive(false);
    runtime.Frame(0.1f);
    EXPECT_EQ(ticks, 1) << "deactivation does not stop it";

    Destroy(panel);
    EXPECT_EQ(runtime.routines().Count(), 0u) << "stopped within the Destroy call";
    runtime.RunFor(0.3, 0.1f);
    EXPECT_EQ(ticks, 1);
}

// An owner outside every scene (a data asset, say) that nobody tells the scheduler about.
struct Asset : Object {
    Asset() : Object("Asset") {}
};

// The count is read right after the delete, with no frame between, so a dead owner has to be
// noticed without any notification from it.
TEST_F(RoutineTest, ARoutineWhoseOwnerWasDeletedNeverResumes) {
    int ticks = 0;
    auto asset = std::make_unique<Asset>();
    Routines::Start(Ticks(ticks), *asset);
    runtime.Frame(0.1f);
    EXPECT_EQ(ticks, 1);
    asset.reset();
    EXPECT_EQ(runtime.routines().Count(), 0u);
    runtime.RunFor(0.3, 0.1f);
    EXPECT_EQ(ticks, 1);
}

// The component is still usable after Destroy because no frame has run yet. Each of the three
// refused starts returns an empty handle and logs one line, which gives the count of 3.
TEST_F(RoutineTest, NoRoutineStartsForAnObjectBeingDestroyed) {
    int ticks = 0;
    Destroy(waiter->gameObject());
    EXPECT_FALSE(waiter->StartRoutine(waiter->Forever()));
    EXPECT_FALSE(Routines::Start(Ticks(ticks), waiter->gameObject()));
    EXPECT_FALSE(Routines::Start(Ticks(ticks), *waiter));
    EXPECT_EQ(runtime.LogCount("being destroyed"), 3u);
    EXPECT_EQ(runtime.routines().Count(), 0u);
}

TEST_F(RoutineTest, EndOfFrameResumesWithinTheSameFrame) {
    std::int64_t resumedIn = -1;
    // The target is passed as a parameter because a coroutine keeps its parameters in its own
    // frame, while a lambda's captures stay in the lambda object.
    auto routine = [](std::int64_t& frame) -> Routine {
        co_await EndOfFrame();
        frame = Time::FrameCount();
    };
    runtime.Frame(0.1f);
    std::int64_t started = Time::FrameCount();
    // The body runs to EndOfFrame here, between frames. If the count is 2 now, the next Frame call
    // makes it 3 and resumes the routine before returning, so 3 is recorded; a resume one frame
    // later would leave -1.
    Routines::StartUnowned(routine(resumedIn));
    runtime.Frame(0.1f);
    EXPECT_EQ(resumedIn, started + 1);
}

}  // namespace
}  // namespace engine::test
