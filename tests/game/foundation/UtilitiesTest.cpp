/*
 * Checks the foundation helpers: containers, a curve, vector sums, date and number text, and
 * actions run after a delay. The value helpers are called directly and compared with fixed
 * results, with a Runtime present where a logged message is checked. The delay tests share a
 * fixture and follow one pattern: start a wait, step frames with RunFor, then read counters or
 * object state. A zero delay is the exception, since it acts before the call returns.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/foundation/AnimationCurve.h"
#include "game/foundation/CustomExtensions.h"
#include "game/foundation/CustomList.h"
#include "game/foundation/DateTime.h"
#include "game/foundation/FixedSizeStack.h"
#include "game/foundation/GeneralFunctions.h"
#include "game/foundation/NumberText.h"
#include "game/foundation/VectorMath.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace game::test {
namespace {

using namespace std::chrono_literals;

constexpr float kFrame = 1.0f / 60.0f;

TEST(FixedSizeStackTest, PushingWhileFullDropsTheBottom) {
    engine::Runtime runtime;
    FixedSizeStack<std::string> stack(2);
    stack.Push("A");
    stack.Push("B");
    // The stack is full with A and B, so pushing C drops A and leaves B below C.
    stack.Push("C");
    EXPECT_EQ(stack.Count(), 2);
    EXPECT_EQ(stack.ToArray(), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(stack.Peek(), "C");
    EXPECT_EQ(stack.Pop(), "C");
    EXPECT_EQ(stack.Pop(), "B");
    // Checked before the failing pop, so that the message can only come from that pop and not from
    // the two that succeeded.
    EXPECT_FALSE(runtime.LogContains("There is not element on the stack."));
    EXPECT_EQ(stack.Pop(), std::nullopt);
    EXPECT_TRUE(runtime.LogContains("There is not element on the stack."));
    EXPECT_EQ(stack.Count(), 0) << "a failed pop changes nothing";
    EXPECT_EQ(stack.Peek(), std::nullopt);
    EXPECT_EQ(stack.ToArray(), (std::vector<std::string>{"B", "C"})) << "popped slots keep their element";

    // The count is 0, so D goes into the bottom slot, over B. Iteration walks the slots and not
    // just the counted elements, which is why the popped C still shows up after D.
    stack.Push("D");
    std::vector<std::string> walked(stack.begin(), stack.end());
    EXPECT_EQ(walked, (std::vector<std::string>{"D", "C"}));
}

TEST(FixedSizeStackTest, ACapacityBelowOneIsLoggedAndGivesOneSlot) {
    for (int capacity : {0, -3}) {
        // A new runtime for each capacity keeps the message logged for 0 from passing as the one
        // for -3.
        engine::Runtime runtime;
        FixedSizeStack<int> stack(capacity);
        EXPECT_TRUE(runtime.LogContains("A Stack must have at least one element")) << capacity;
        EXPECT_EQ(stack.Size(), 1);
        stack.Push(1);
        stack.Push(2);
        EXPECT_EQ(stack.Pop(), 2);
    }
}

TEST(CustomListTest, CopyKeepsTheDestinationsIdentity) {
    std::vector<int> destination{9, 9, 9};
    // Two elements fit into the room of three, so filling in place keeps this address. Moving a
    // new vector into the destination would replace its buffer.
    const int* storage = destination.data();
    CustomList::CopyList(std::vector<int>{1, 2}, destination);
    EXPECT_EQ(destination, (std::vector<int>{1, 2}));
    EXPECT_EQ(destination.data(), storage) << "filled in place";

    CustomList::CopyList(std::vector<int>{}, destination);
    EXPECT_TRUE(destination.empty());

    std::vector<int> same{4, 5};
    // Source and destination are one vector here, so clearing the destination before reading the
    // source would lose the elements.
    CustomList::CopyList(same, same);
    EXPECT_EQ(same, (std::vector<int>{4, 5})) << "copying a list onto itself must not empty it";
}

TEST(VectorMathTest, SumsWithOrWithoutAbsoluteValues) {
    // With absolute values 3 + 2 + 0.5 gives 5.5; with signs kept 3 - 2 + 0.5 gives 1.5.
    EXPECT_FLOAT_EQ(VectorMath::SumVectorVariables(glm::vec3(3, -2, 0.5f), true), 5.5f);
    EXPECT_FLOAT_EQ(VectorMath::SumVectorVariables(glm::vec3(3, -2, 0.5f), false), 1.5f);
}

TEST(AnimationCurveTest, EvaluatesLinearlyBetweenSortedKeysAndHoldsTheEnds) {
    // The keys are given out of order and must be sorted by time before a segment is looked up.
    // Time 0.25 then lies halfway between (0, 1) and (0.5, 0.5), which gives 0.75. Times -1 and 2
    // fall outside the keys and take the end values 1 and 0.
    AnimationCurve curve({{1.0f, 0.0f}, {0.0f, 1.0f}, {0.5f, 0.5f}});
    struct Case {
        float time;
        float value;
    };
    for (Case c : {Case{-1.0f, 1.0f}, Case{0.0f, 1.0f}, Case{0.25f, 0.75f}, Case{0.75f, 0.25f}, Case{2.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.value) << c.time;
    }
    // A curve without keys has no end value to hold and gives 0.
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
}

TEST(DateTimeTest, TextRoundTripsAndBadTextIsRefused) {
    auto parsed = DateTime::Parse("2024-02-29T23:59:58Z");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->ToText(), "2024-02-29T23:59:58Z");
    EXPECT_EQ(DateTime{}.ToText(), "1970-01-01T00:00:00Z");
    // 29 February is accepted above because 2024 is a leap year; the same day in 2023 is refused.
    // An empty text, hour 24 and a numeric offset are refused as well.
    for (const char* bad : {"", "2023-02-29T00:00:00Z", "2024-01-01T24:00:00", "2024-01-01T00:00:00+01", "yesterday"}) {
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
    }
}

TEST(NumberTextTest, ShowsNumbersWithoutRoundingNoiseAndWholeNumbersWithEveryDigit) {
    struct Case {
        double value;
        const char* decimal;
        const char* whole;
    };
    // Float inputs are widened to double and carry their rounding error along, so 1.0f - 0.8f is
    // not exactly 0.2. Decimal hides that but keeps every integer digit of large values. Whole
    // takes a value within such noise of an integer as that integer, so 49.9999993 gives 50;
    // others are cut toward zero, so 61728394.75 gives 61728394 and -0.7 gives 0 without a minus
    // sign.
    const Case cases[] = {
        {0.99999994f, "1", "1"},
        {1.0f - 0.8f, "0.2", "0"},
        {0.1f + 0.2f, "0.3", "0"},
        {0.2f, "0.2", "0"},
        {2.5f, "2.5", "2"},
        {-2.5f, "-2.5", "-2"},
        {0.25f, "0.25", "0"},
        {1.2345678f, "1.23457", "1"},
        {49.9999993, "50", "50"},
        {-0.7, "-0.7", "0"},
        {-0.0, "0", "0"},
        {1e-7f, "0.0000001", "0"},
        {1e10f, "10000000000", "10000000000"},
        {123456789, "123456789", "123456789"},
        {2147483647, "2147483647", "2147483647"},
        {-2147483648.0, "-2147483648", "-2147483648"},
        {61728394.75, "61728395", "61728394"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText::Decimal(c.value), c.decimal) << c.value;
        EXPECT_EQ(NumberText::Whole(c.value), c.whole) << c.value;
    }
}

class DelayTest : public ::testing::Test {
protected:
    struct Target : engine::ComponentOf<Target> {
        int hits = 0;
        void Hit() { ++hits; }
    };

    engine::Runtime runtime;
};

TEST_F(DelayTest, AZeroDelayActsWithinTheCall) {
    int hits = 0;
    // The action has run by the time the call returns and no wait is left to hand back, so the
    // result tests false.
    EXPECT_FALSE(GeneralFunctions::UnownedActionWithDelay(engine::Action<>::Of([&] { ++hits; }), 0.0f));
    EXPECT_EQ(hits, 1);
    engine::GameObject& object = engine::GameObject::Create("Popup");
    EXPECT_FALSE(GeneralFunctions::ActionWithDelay(object, engine::Action<>::Of([&] { ++hits; }), 0.0f));
    EXPECT_EQ(hits, 2);
    GeneralFunctions::DisableObjectWithDelay(object, 0.0f);
    EXPECT_FALSE(object.activeSelf());
}

TEST_F(DelayTest, TheDelayIsRealTimeAndIgnoresTheTimeScale) {
    // Scaled time stands still from here on, so a wait that counted it would never end.
    engine::Time::SetTimeScale(0.0f);
    int hits = 0;
    GeneralFunctions::UnownedActionWithDelay(engine::Action<>::Of([&] { ++hits; }), 0.5f);
    engine::GameObject& object = engine::GameObject::Create("Popup");
    GeneralFunctions::DisableObjectWithDelay(object, 0.5f);
    // The two runs reach 0.45 and then 0.55 seconds, about three frames on either side of the 0.5
    // delay, so rounding to whole frames cannot change the outcome.
    runtime.RunFor(0.45, kFrame);
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(object.activeSelf());
    runtime.RunFor(0.1, kFrame);
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(object.activeSelf());
}

// After a scene reload the objects a pending action names are gone: the action must do
// nothing (the sanitizer build checks that nothing freed is touched), while an action
// that belongs to no object still runs.
TEST_F(DelayTest, APendingActionOnADestroyedObjectDoesNothing) {
    engine::GameObject& owner = engine::GameObject::Create("Owner");
    Target& target = owner.AddComponent<Target>();
    engine::GameObject& popup = engine::GameObject::Create("Popup");
    int unowned = 0;
    GeneralFunctions::ActionWithDelay(target, engine::Action<>(&target, &Target::Hit), 0.2f);
    // Bound to the same target but without an owner, so this wait outlives the target and must
    // find it dead when the time comes.
    GeneralFunctions::UnownedActionWithDelay(engine::Action<>(&target, &Target::Hit), 0.2f);
    GeneralFunctions::UnownedActionWithDelay(engine::Action<>::Of([&] { ++unowned; }), 0.2f);
    GeneralFunctions::DisableObjectWithDelay(popup, 0.2f);
    // Both objects go before the 0.2 seconds are over. That ends the first and last of the four
    // waits; of the two left, only the lambda has something to do.
    engine::DestroyImmediate(owner);
    engine::DestroyImmediate(popup);
    EXPECT_EQ(runtime.routines().Count(), 2u) << "the owned waits end with their owners; the unowned ones wait on";
    runtime.RunFor(0.5, kFrame);
    EXPECT_EQ(unowned, 1);
    EXPECT_EQ(runtime.routines().Count(), 0u);
}

// The action is a lambda on the panel's state, which only the owner says it belongs to.
TEST_F(DelayTest, AnOwnedActionIsCancelledFromItsOwnersDestroyCall) {
    engine::GameObject& panel = engine::GameObject::Create("Panel");
    int ran = 0;
    GeneralFunctions::ActionWithDelay(panel, engine::Action<>::Of([&ran] { ++ran; }), 0.1f);
    runtime.RunFor(0.05, kFrame);
    engine::Destroy(panel);
    EXPECT_EQ(runtime.routines().Count(), 0u);
    // The panel is already marked as being destroyed, so even a zero delay, which would otherwise
    // act at once, is refused. Each refused call logs one line, hence the count of two.
    EXPECT_FALSE(GeneralFunctions::ActionWithDelay(panel, engine::Action<>::Of([&ran] { ++ran; }), 0.0f));
    EXPECT_FALSE(GeneralFunctions::ActionWithDelay(panel, engine::Action<>::Of([&ran] { ++ran; }), 0.1f));
    EXPECT_EQ(runtime.LogCount("being destroyed"), 2u);
    runtime.RunFor(0.3, kFrame);
    EXPECT_EQ(ran, 0);
}

TEST_F(DelayTest, ADeactivatedOwnerStillGetsItsAction) {
    engine::GameObject& owner = engine::GameObject::Create("Owner");
    Target& target = owner.AddComponent<Target>();
    GeneralFunctions::ActionWithDelay(target, engine::Action<>(&target, &Target::Hit), 0.1f);
    // Deactivating the owner leaves the wait running; only its destruction cancels it.
    owner.SetActive(false);
    runtime.RunFor(0.2, kFrame);
    EXPECT_EQ(target.hits, 1);
}

TEST_F(DelayTest, AwaitingADurationWaitsThatLongInRealTime) {
    double resumedAt = -1.0;
    // Kept in a named variable because the coroutine reads its captures from the lambda object
    // after it resumes. Calling a temporary lambda would leave those captures dangling.
    auto routine = [&]() -> engine::Routine {
        co_await CustomExtensions::GetAwaiter(250ms);
        resumedAt = engine::Time::RealtimeSinceStartup();
    };
    engine::Routines::StartUnowned(routine());
    runtime.RunFor(0.5, kFrame);
    EXPECT_GE(resumedAt, 0.25);
    // A wait is resumed on a frame, so it may end somewhat after 0.25 seconds; two frames are
    // allowed for that.
    EXPECT_LT(resumedAt, 0.25 + 2 * kFrame);
}

}  // namespace
}  // namespace game::test
