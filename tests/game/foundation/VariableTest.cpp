/*
 * Exercises the observable variables: what a read gives before and after OnLoad, which writes
 * notify listeners and in what order, and how sums behave at the limits of their type. The usual
 * sequence is to build a Runtime and a variable, call OnLoad, add listeners that count or record
 * calls, then write and compare. Writes made before OnLoad are part of what is tested, since reads
 * do not show them yet. The last tests cover the list, pose and vector kinds, which follow partly
 * different rules.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/FloatVariable.h"
#include "game/foundation/GameObjectList.h"
#include "game/foundation/IntVariable.h"
#include "game/foundation/PoseVariable.h"
#include "game/foundation/StringVariable.h"
#include "game/foundation/Vector3Variable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace game::test {
namespace {

TEST(VariableTest, ReadsGiveTheInitialValueUntilStarted) {
    engine::Runtime runtime;
    IntVariable coins("PlayerCoins", 100);
    coins.NewValue(7);
    EXPECT_EQ(coins.RuntimeValue(), 100) << "a write before start is stored but not visible";
    coins.OnLoad();
    EXPECT_EQ(coins.RuntimeValue(), 7) << "a variable that is not initializable keeps what was written";

    BoolVariable pause("GamePlayPause", true);
    // Stores false, the negation of the initial true, while reads go on giving true until OnLoad.
    pause.Toggle();
    EXPECT_TRUE(pause.RuntimeValue());
    pause.OnLoad();
    EXPECT_FALSE(pause.RuntimeValue()) << "Toggle before start stored the negation of the initial value";
}

TEST(VariableTest, EveryWriteNotifiesInOrderEvenWhenEqual) {
    engine::Runtime runtime;
    IntVariable coins("PlayerCoins", 3);
    coins.OnLoad();
    std::vector<std::string> calls;
    coins.AddListener(engine::Action<>::Keyed(&calls, 1, [&] { calls.push_back("a"); }));
    coins.AddListener(engine::Action<>::Keyed(&calls, 2, [&] { calls.push_back("b"); }));
    // Refused because the address and number of its key are already registered; that the lambda
    // differs does not matter.
    EXPECT_FALSE(coins.AddListener(engine::Action<>::Keyed(&calls, 1, [&] { calls.push_back("dup"); })));

    coins.AddNewValue(-5);
    // The sum above already made the value -2, so this write changes nothing and still notifies.
    // Two writes with two listeners give the four calls.
    coins.NewValue(-2);
    EXPECT_EQ(coins.RuntimeValue(), -2) << "no lower bound at this level";
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "b"}));

    // The key alone identifies the listener, so an empty lambda with the same key is enough to
    // remove it.
    EXPECT_TRUE(coins.RemoveListener(engine::Action<>::Keyed(&calls, 1, [] {})));
    coins.NewValue(0);
    EXPECT_EQ(calls.back(), "b");
    EXPECT_EQ(calls.size(), 5u);
}

// Listeners change the list while a write notifies: the walk must stay valid (the
// sanitizer build checks), keep its order, and see the change only from the next write.
TEST(VariableTest, ListenersChangedDuringAWriteTakeEffectFromTheNextWrite) {
    engine::Runtime runtime;
    IntVariable xp("PlayerXp", 0);
    xp.OnLoad();
    std::vector<std::string> calls;
    engine::Action<> third = engine::Action<>::Keyed(&calls, 3, [&] { calls.push_back("third"); });
    engine::Action<> added = engine::Action<>::Keyed(&calls, 4, [&] { calls.push_back("added"); });
    // Declared before it is assigned because its own lambda refers to it for the removal. It must
    // stay alive as long as the listener can be called.
    engine::Action<> first;
    first = engine::Action<>::Keyed(&calls, 1, [&] {
        calls.push_back("first");
        xp.RemoveListener(first);
        xp.RemoveListener(third);
        xp.AddListener(added);
        // Grows the list far beyond its three entries during the walk, so that a walk relying on
        // storage that has moved would show up. These listeners record nothing and do not appear
        // in calls.
        for (int i = 0; i < 64; ++i) xp.AddListener(engine::Action<>::Keyed(&calls, 100 + i, [] {}));
    });
    xp.AddListener(first);
    xp.AddListener(engine::Action<>::Keyed(&calls, 2, [&] { calls.push_back("second"); }));
    xp.AddListener(third);

    // The first listener removes the third during this write, yet the third still runs and the
    // added one does not.
    xp.NewValue(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
    calls.clear();
    // By now first and third are gone and the added listener is in, after second.
    xp.NewValue(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "added"}));
}

TEST(VariableTest, ANestedWriteFromAListenerRunsDepthFirst) {
    engine::Runtime runtime;
    IntVariable xp("PlayerXp", 0);
    IntVariable level("PlayerLevel", 1);
    xp.OnLoad();
    level.OnLoad();
    std::vector<std::string> calls;
    level.AddListener(engine::Action<>::Keyed(&calls, 1, [&] { calls.push_back("level"); }));
    // Each pass at 10 or more raises the level and writes xp again from inside the notification.
    // The chain ends because every nested write takes 10 off.
    xp.AddListener(engine::Action<>::Keyed(&calls, 2, [&] {
        calls.push_back("xp " + std::to_string(xp.RuntimeValue()));
        if (xp.RuntimeValue() >= 10) {
            level.AddNewValue(1);
            xp.AddNewValue(-10);
        }
    }));
    // 25 raises the level to 2 and writes 15, which raises it to 3 and writes 5, where the chain
    // stops. Each "level" comes before the next "xp" because a nested write notifies its listeners
    // before it returns.
    xp.NewValue(25);
    EXPECT_EQ(calls, (std::vector<std::string>{"xp 25", "level", "xp 15", "level", "xp 5"}));
    EXPECT_EQ(level.RuntimeValue(), 3);
}

TEST(VariableTest, IntSumsStopAtTheEdgesOfTheIntRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int start;
        int added;
        int expected;
        bool logged;
    };
    // A sum that lands exactly on a limit, such as kMax - 5 plus 5, is in range and logs nothing;
    // one more is held at kMax and logged. Opposite extremes give -1, which fits, so large
    // operands alone must not trigger the limit.
    const Case cases[] = {
        {kMax - 5, 5, kMax, false}, {kMax - 5, 6, kMax, true},  {kMax, kMax, kMax, true},
        {kMin + 3, -3, kMin, false}, {kMin, -1, kMin, true},    {kMin, kMax, -1, false},
        {kMax, kMin, -1, false},    {-7, 10, 3, false},
    };
    for (const Case& c : cases) {
        // A new runtime for each case, so a message logged by an earlier one cannot satisfy the
        // check below.
        engine::Runtime runtime;
        IntVariable coins("PlayerCoins", c.start);
        coins.OnLoad();
        int writes = 0;
        coins.AddListener(engine::Action<>::Keyed(&writes, 1, [&] { ++writes; }));
        coins.AddNewValue(c.added);
        EXPECT_EQ(coins.RuntimeValue(), c.expected) << c.start << " + " << c.added;
        EXPECT_EQ(runtime.LogContains("PlayerCoins: "), c.logged) << c.start << " + " << c.added;
        EXPECT_EQ(writes, 1) << "a sum stopped at the edge is still a write";
    }
}

TEST(VariableTest, FloatsStayFinite) {
    constexpr float kMax = std::numeric_limits<float>::max();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        float start;
        float added;
        float expected;
    };
    // Two finite values whose sum overflows stop at the largest finite value of their sign. An
    // infinite or NaN addend is ignored and the value stays 1.5. Either way a line is logged.
    for (const Case& c : {Case{kMax, kMax, kMax}, Case{-kMax, -kMax, -kMax}, Case{1.5f, kInf, 1.5f},
                          Case{1.5f, -kInf, 1.5f}, Case{1.5f, std::nanf(""), 1.5f}}) {
        engine::Runtime runtime;
        FloatVariable speed("Speed", c.start);
        speed.OnLoad();
        speed.AddNewValue(c.added);
        EXPECT_EQ(speed.RuntimeValue(), c.expected) << c.start << " + " << c.added;
        EXPECT_TRUE(runtime.LogContains("Speed: ")) << c.start << " + " << c.added;
    }
    engine::Runtime runtime;
    FloatVariable speed("Speed", 2.0f);
    speed.OnLoad();
    // Neither direct write is taken and each logs one line. The later finite addition works from
    // the kept 2 and logs nothing, so the count stays at two.
    speed.NewValue(kInf);
    speed.NewValue(std::nanf(""));
    EXPECT_EQ(speed.RuntimeValue(), 2.0f);
    speed.AddNewValue(0.5f);
    EXPECT_EQ(speed.RuntimeValue(), 2.5f);
    EXPECT_EQ(runtime.LogCount("Speed: "), 2u);
}

TEST(VariableTest, StartAndEndResetAnInitializableVariableAroundTheResponses) {
    engine::Runtime runtime;
    BoolVariable pause("GamePlayPause", false, /*initializable=*/true, /*debug=*/true);
    // Written before the start to show that OnLoad replaces it with the initial false, unlike a
    // variable that is not initializable. No listener is registered yet, so this write is not
    // recorded.
    pause.SetTrue();
    std::vector<std::string> calls;
    pause.AddListener(engine::Action<>::Keyed(&calls, 1, [&] {
        calls.push_back(std::string("write, started ") + (pause.IsInit() ? "yes" : "no"));
    }));
    pause._onBeginEvent.push_back(engine::Action<>::Of([&] { calls.push_back("begin"); }));
    pause._onEnableEvent.push_back(engine::Action<>::Of([&] { calls.push_back("enable"); }));
    pause._onEndEvent.push_back(engine::Action<>::Of([&] { calls.push_back("end"); }));
    pause._onDisableEvent.push_back(engine::Action<>::Of([&] { calls.push_back("disable"); }));

    // The reset is a write of its own and reaches listeners while IsInit is still false; the begin
    // and enable responses run after it.
    pause.OnLoad();
    EXPECT_FALSE(pause.RuntimeValue());
    EXPECT_EQ(calls, (std::vector<std::string>{"write, started no", "begin", "enable"}));
    EXPECT_TRUE(runtime.LogContains("GamePlayPause runtime values is: false"));

    pause.SetTrue();
    calls.clear();
    // Unloading resets first as well, so the listener hears the return to false before the end and
    // disable responses run.
    pause.OnUnload();
    EXPECT_FALSE(pause.RuntimeValue());
    EXPECT_TRUE(pause.IsInit()) << "stays started after the end";
    EXPECT_EQ(calls, (std::vector<std::string>{"write, started yes", "end", "disable"}));
}

TEST(VariableTest, EditingTheInitialValueWritesTheRuntimeValue) {
    engine::Runtime runtime;
    StringVariable text("Greeting", "hi");
    text.OnLoad();
    int writes = 0;
    text.AddListener(engine::Action<>::Keyed(&writes, 1, [&] { ++writes; }));
    // On a started variable this goes through a write, so the listener is called once and the new
    // text is visible immediately.
    text.SetInitialValue("salam");
    EXPECT_EQ(text.RuntimeValue(), "salam");
    EXPECT_EQ(writes, 1);
}

TEST(VariableTest, GameObjectListChangesInPlaceWithoutNotifying) {
    engine::Runtime runtime;
    engine::GameObject& a = engine::GameObject::Create("A");
    engine::GameObject& b = engine::GameObject::Create("B");
    GameObjectList list("Panels");
    int writes = 0;
    list.AddListener(engine::Action<>::Keyed(&writes, 1, [&] { ++writes; }));
    list.AddNewValue(a);
    EXPECT_EQ(list.RuntimeValue().size(), 1u) << "before start the add goes to the list a read returns";
    // The early add of A does not carry over: after the start the list reads empty.
    list.OnLoad();
    EXPECT_TRUE(list.RuntimeValue().empty());
    list.AddNewValue(b);
    list.AddNewValue(a);
    list.AddNewValue(b);
    // The list holds B, A, B here. Taking out the first B leaves A, B, whereas taking the last
    // would leave B, A.
    list.RemoveValue(b);
    ASSERT_EQ(list.RuntimeValue().size(), 2u);
    EXPECT_EQ(list.RuntimeValue()[0].Get(), &a) << "the first occurrence is removed";
    EXPECT_EQ(list.RuntimeValue()[1].Get(), &b);
    EXPECT_EQ(writes, 0);
}

TEST(VariableTest, PoseAndVector3Variables) {
    engine::Runtime runtime;
    // By default glm's quaternion constructor takes w first, so this rotation is the identity.
    Pose start{glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0)};
    PoseVariable pose("CameraPose", start);
    pose.OnLoad();
    pose.SetPose(Pose{glm::vec3(9), glm::quat(0, 1, 0, 0)});
    // Puts the initial pose back over the one just set.
    pose.Enable();
    EXPECT_EQ(pose.GetValue(), start);

    Vector3Variable vector("Gravity", glm::vec3(0, -9.8f, 0));
    // Unlike the integer variable above, this kind does not keep a value written before loading.
    vector.SetValue(glm::vec3(1));
    vector.OnLoad();
    EXPECT_EQ(vector.GetValue(), glm::vec3(0, -9.8f, 0)) << "loading copies the initial value";
    vector.SetValue(glm::vec3(2));
    EXPECT_EQ(vector.GetValue(), glm::vec3(2));
}

}  // namespace
}  // namespace game::test
