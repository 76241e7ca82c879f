/*
 * Pins down how actions are compared and how events treat their listeners. An action is equal to
 * another by target and method, or by target and key, and it expires with a target that is an
 * engine object. The event tests build on that: equality decides duplicates and removal, expiry
 * decides what is skipped, refused or left out of the count. The last test covers statics that a
 * new runtime resets.
 */
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticRegistry.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <new>

namespace engine::test {
namespace {

// Hit adds 1 and Other adds 100, so one total shows which methods ran and how often.
struct Counter {
    int hits = 0;
    void Hit() { ++hits; }
    void Other() { hits += 100; }
};

class CountingComponent : public ComponentOf<CountingComponent> {
public:
    int hits = 0;
    void Hit() { ++hits; }
};

TEST(ActionTest, IdentityIsTheTargetAndMethodPair) {
    Counter a, b;
    EXPECT_EQ(Action<>(&a, &Counter::Hit), Action<>(&a, &Counter::Hit));
    EXPECT_NE(Action<>(&a, &Counter::Hit), Action<>(&a, &Counter::Other));
    EXPECT_NE(Action<>(&a, &Counter::Hit), Action<>(&b, &Counter::Hit));

    auto keyed = Action<>::Keyed(&a, 7, [] {});
    // The two lambdas have different types, yet the actions are equal: only target and key are
    // compared.
    EXPECT_EQ(keyed, Action<>::Keyed(&a, 7, [] {}));
    EXPECT_NE(keyed, Action<>::Keyed(&a, 8, [] {}));
    EXPECT_NE(Action<>::Of([] {}), Action<>::Of([] {})) << "an unkeyed lambda equals only its copies";
    auto plain = Action<>::Of([] {});
    EXPECT_EQ(plain, plain);
}

TEST(ActionTest, AnActionOnADestroyedObjectDoesNothing) {
    Runtime runtime;
    runtime.scenes().Register(0, "Test", [](Scene&) {});
    runtime.scenes().Load(0, LoadSceneMode::Single, false);
    runtime.Frame(0.02f);
    GameObject& object = GameObject::Create("A");
    auto& counting = object.AddComponent<CountingComponent>();
    Action<> action(&counting, &CountingComponent::Hit);
    action();
    EXPECT_EQ(counting.hits, 1);

    DestroyImmediate(object);
    EXPECT_FALSE(action.IsCallable());
    action();  // must not touch freed memory (checked by the sanitizer build)
}

TEST(EventTest, AddRefusesDuplicatesAndRemoveTakesTheGivenFunction) {
    Counter counter;
    Event<> event;
    EXPECT_TRUE(event.Add({&counter, &Counter::Hit}));
    EXPECT_FALSE(event.Add({&counter, &Counter::Hit}));
    EXPECT_TRUE(event.Add({&counter, &Counter::Other}));
    event.Raise();
    // 101 is one Hit plus one Other, so the refused duplicate did not run.
    EXPECT_EQ(counter.hits, 101);

    EXPECT_TRUE(event.Remove({&counter, &Counter::Other}));
    EXPECT_FALSE(event.Remove({&counter, &Counter::Other}));
    event.Raise();
    EXPECT_EQ(counter.hits, 102);
}

TEST(EventTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    Event<int> event;
    std::vector<std::string> calls;
    // The three actions share a target, so the keys 1, 2 and 3 are what keeps them apart.
    auto late = Action<int>::Keyed(&calls, 3, [&calls](int) { calls.push_back("late"); });
    auto second = Action<int>::Keyed(&calls, 2, [&calls](int) { calls.push_back("second"); });
    auto first = Action<int>::Keyed(&calls, 1, [&](int) {
        calls.push_back("first");
        event.Remove(second);
        event.Add(late);
    });
    event.Add(first);
    event.Add(second);

    event.Raise(0);
    // "second" still runs although "first" has just removed it, and "late" waits although it has
    // been added.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    event.Raise(0);
    // "first" repeats its changes here: "second" is already gone and "late" is a duplicate, so
    // neither call alters the list.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(EventTest, AListenerThatClearsTheEventItIsCalledFromIsSafe) {
    Event<> event;
    int calls = 0;
    for (std::uintptr_t i = 0; i < 4; ++i) {
        event.Add(Action<>::Keyed(&event, i, [&] {
            ++calls;
            event.Clear();
        }));
    }
    event.Raise();
    // The first listener empties the event, but the raise under way still reaches all four. The
    // next raise finds none, so the total stays at 4.
    EXPECT_EQ(calls, 4);
    event.Raise();
    EXPECT_EQ(calls, 4);
}

// A listener that forgets to unsubscribe before it goes.
struct Listener : Object {
    int hits = 0;
    void Hit() { ++hits; }
};

// Every listener is built in the same storage, so each is born at the address of the one
// before: the case a heap reusing freed memory makes common (and a sanitizer build hides).
TEST(EventTest, AnObjectBornWhereAnUnsubscribedListenerDiedIsANewListener) {
    alignas(Listener) std::byte storage[sizeof(Listener)];
    Event<> event;
    Event<> keyed;
    for (int i = 0; i < 20; ++i) {
        auto* listener = new (storage) Listener();
        EXPECT_TRUE(event.Add({listener, &Listener::Hit})) << "registration " << i;
        // The key and the address are the same on each pass, so only the listener's own identity
        // can tell a new registration from a dead one.
        EXPECT_TRUE(keyed.Add(Action<>::Keyed(listener, 1, [listener] { listener->Hit(); }))) << "registration " << i;
        EXPECT_EQ(event.Count(), 1u) << "the dead entries do not count";
        event.Raise();
        keyed.Raise();
        // One hit comes from each event. A dead entry that still ran would land on this same
        // address and push the count above 2.
        EXPECT_EQ(listener->hits, 2) << i;
        // Placement new needs an explicit destructor call; the storage itself is reused on the
        // next pass.
        listener->~Listener();
    }
    EXPECT_TRUE(event.Empty());

    auto* last = new (storage) Listener();
    // The new listener has the address and method of the last dead entry, so a comparison by
    // address alone would wrongly find a match.
    EXPECT_FALSE(event.Remove({last, &Listener::Hit})) << "removing names this listener, not its predecessor";
    last->~Listener();
}

TEST(EventTest, AnActionOnAnObjectAlreadyDestroyedIsRefused) {
    Event<> event;
    Action<> stale;
    {
        Listener gone;
        stale = Action<>(&gone, &Listener::Hit);
    }
    // The action outlives its target's scope and must know this without reading the dead object.
    EXPECT_TRUE(stale.Expired());
    EXPECT_FALSE(event.Add(stale));
    EXPECT_EQ(event.Count(), 0u);
}

RegisteredStatic<int> g_counter(5);

// The reset belongs to the runtime's construction: no frame is run before the value is read.
TEST(StaticRegistryTest, ANewRuntimeResetsTheRegisteredStatics) {
    *g_counter = 42;
    Runtime runtime;
    EXPECT_EQ(*g_counter, 5);
}

}  // namespace
}  // namespace engine::test
