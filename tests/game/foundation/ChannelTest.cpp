/*
 * Raises event channels and compares the recorded calls with the expected order. A channel keeps
 * two lists: listener components, which register themselves when added to an object, and
 * callbacks, which are told apart by their key. A raise runs the listeners first and then the
 * callbacks, and passes a payload, if there is one, to both. The tests also change these lists
 * from inside a raise, and contrast the channels with StartMatchEvent, which accepts the same
 * callback twice.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/GameEventListener.h"
#include "game/foundation/IntArrayGameEvent.h"
#include "game/foundation/IntGameEvent.h"
#include "game/foundation/PoolEvent.h"
#include "game/foundation/PoolEventListener.h"
#include "game/foundation/StartMatchEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::test {
namespace {

// Listeners and callbacks capture the fixture and append to `calls`, so that one list shows the
// order across both kinds. Tests clear it between raises.
class ChannelTest : public ::testing::Test {
protected:
    // A listener component on its own object that logs `label` to `calls` when raised.
    GameEventListener& AddListener(const std::string& label) {
        engine::GameObject& object = engine::GameObject::Create(label);
        // Adding the component also registers it with the channel, so tests need no
        // RegisterListener call of their own. The response is a list of actions, and tests append
        // more to it later.
        auto& listener = object.AddComponent<GameEventListener>(
            engine::Ref<GameEvent>(channel), Response<>{engine::Action<>::Of([this, label] { calls.push_back(label); })});
        return listener;
    }

    // Identity is the address of `calls` plus the key; the label plays no part. Two callbacks with
    // the same key are therefore equal, and one made with an empty label can be used to remove
    // another.
    engine::Action<> Callback(const std::string& label, int key) {
        return engine::Action<>::Keyed(&calls, static_cast<std::uintptr_t>(key), [this, label] { calls.push_back(label); });
    }

    engine::Runtime runtime;
    GameEvent channel{"TableShakeEvent"};
    std::vector<std::string> calls;
};

// The registrations alternate between the two kinds, so the expected order can only come from
// running the listeners as a group first.
TEST_F(ChannelTest, ListenersRunBeforeCallbacksEachInRegistrationOrder) {
    channel.RegisterFunction(Callback("callback 1", 1));
    AddListener("listener 1");
    channel.RegisterFunction(Callback("callback 2", 2));
    AddListener("listener 2");
    channel.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"listener 1", "listener 2", "callback 1", "callback 2"}));
}

TEST_F(ChannelTest, CallbacksRefuseDuplicatesButListenersDoNot) {
    EXPECT_TRUE(channel.RegisterFunction(Callback("callback", 1)));
    EXPECT_FALSE(channel.RegisterFunction(Callback("callback", 1)));
    GameEventListener& listener = AddListener("listener");
    // AddListener has already registered it once. This second registration is accepted, so the
    // listener answers twice per raise.
    channel.RegisterListener(listener);
    EXPECT_EQ(channel.FunctionCount(), 1u);
    EXPECT_EQ(channel.ListenerCount(), 2u);
    channel.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"listener", "listener", "callback"}));

    // Takes away one of the two registrations, not both, which is why a single "listener" is left
    // at the end.
    channel.UnregisteredListener(listener);
    channel.RemoveAllFunctions();
    calls.clear();
    channel.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"listener"})) << "one registration left; callbacks gone";
}

TEST_F(ChannelTest, AListenerDisablingItselfStillLetsTheOthersOfThatRaiseRun) {
    GameEventListener& first = AddListener("first");
    // Runs after the action that logs the label, so "first" is still recorded in this raise.
    // Disabling takes the listener off the channel while the raise is going through its listeners;
    // "second" must not lose its turn when it moves up.
    first.response.push_back(engine::Action<>::Of([&first] { first.SetEnabled(false); }));
    AddListener("second");
    channel.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    channel.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

// Changes from inside a raise: removing itself and another, adding new ones, destroying a
// later listener outright. The raise keeps its order, skips the destroyed one (no use of
// freed memory, checked by the sanitizer build) and shows the changes from the next raise.
TEST_F(ChannelTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    GameEventListener& doomed = AddListener("doomed");
    engine::GameObject* doomedObject = &doomed.gameObject();
    AddListener("kept");
    channel.RegisterFunction(Callback("callback", 1));
    channel.RegisterFunction(Callback("removed", 2));
    channel.RegisterFunction(engine::Action<>::Keyed(&calls, 3, [&] {
        calls.push_back("changer");
        // The callback is found by its key, so the empty label does not matter. This removes the
        // very callback that is running.
        channel.RemoveFunction(Callback("", 3));
        channel.RemoveFunction(Callback("", 2));
        channel.RegisterFunction(Callback("added", 4));
        // The listeners of this raise have already had their turn when callbacks run, so the new
        // one is first heard in the next raise.
        AddListener("new listener");
    }));
    channel.RegisterFunction(Callback("removed later", 2));  // refused: already there

    // The first listener destroys the second one before its turn.
    GameEventListener& killer = AddListener("killer");
    // Adding both again turns the order doomed, kept, killer into kept, killer, doomed, so that
    // the destruction happens before the doomed listener's turn.
    channel.UnregisteredListener(killer);
    channel.UnregisteredListener(doomed);
    channel.RegisterListener(killer);
    channel.RegisterListener(doomed);
    killer.response.push_back(engine::Action<>::Of([&] {
        if (doomedObject) engine::DestroyImmediate(*doomedObject);
        // The response stays on the listener and runs again in the second raise; the null keeps it
        // from destroying the object twice.
        doomedObject = nullptr;
    }));

    channel.Raise();
    // "removed" still appears because it ran before "changer" took it off. "doomed" is missing
    // because its object was destroyed before its turn.
    EXPECT_EQ(calls, (std::vector<std::string>{"kept", "killer", "callback", "removed", "changer"}));
    calls.clear();
    channel.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"kept", "killer", "new listener", "callback", "added"}));
}

TEST(IntChannelTest, PayloadChannelsPassTheirValueToEveryCallback) {
    engine::Runtime runtime;
    IntGameEvent collect("CollectEvent");
    std::vector<int> kinds;
    // The same action is used to register and to remove. Its key makes the second registration a
    // duplicate, and lets RemoveFunction find it.
    auto record = engine::Action<int>::Keyed(&kinds, 1, [&kinds](int kind) { kinds.push_back(kind); });
    EXPECT_TRUE(collect.RegisterFunction(record));
    EXPECT_FALSE(collect.RegisterFunction(record));
    collect.Raise(7);
    // Zero is a payload like any other and must reach the callback, not be taken for no value.
    collect.Raise(0);
    EXPECT_EQ(kinds, (std::vector<int>{7, 0}));
    EXPECT_TRUE(collect.RemoveFunction(record));
    collect.Raise(3);
    EXPECT_EQ(kinds.size(), 2u);

    IntArrayGameEvent collectable("CollectableCollectEvent");
    const std::vector<int>* seenFirst = nullptr;
    const std::vector<int>* seenSecond = nullptr;
    collectable.RegisterFunction(
        IntArrayGameEvent::Callback::Keyed(&kinds, 1, [&](const std::vector<int>& ids) { seenFirst = &ids; }));
    collectable.RegisterFunction(
        IntArrayGameEvent::Callback::Keyed(&kinds, 2, [&](const std::vector<int>& ids) { seenSecond = &ids; }));
    // The callbacks keep the address of what they receive, so equal pointers prove that no copy is
    // made. A callback that wants the ids after the raise has to copy them itself.
    const std::vector<int> address{2, 5};
    collectable.Raise(address);
    EXPECT_EQ(seenFirst, &address) << "the array is passed as is";
    EXPECT_EQ(seenSecond, &address);
}

TEST(PoolChannelTest, ListenersGetTheRecordThenCallbacks) {
    engine::Runtime runtime;
    PoolEvent spawn("SpawnEvent");
    std::vector<std::string> calls;
    engine::GameObject& object = engine::GameObject::Create("Pool");
    object.AddComponent<PoolEventListener>(
        engine::Ref<PoolEvent>(spawn),
        Response<const PooledObjectProperties&>{engine::Action<const PooledObjectProperties&>::Of(
            [&](const PooledObjectProperties& p) { calls.push_back("listener " + std::to_string(int(p.Tag))); })});
    spawn.RegisterFunction(PoolEvent::Callback::Keyed(&calls, 1, [&](const PooledObjectProperties& p) {
        calls.push_back("callback " + std::to_string(p.Position.y));
    }));
    // The listener logs the tag as a number, 6 for GiantCoin, and the callback logs the height, so
    // each shows that it received this record.
    spawn.Raise(PooledObjectProperties(ObjectType::GiantCoin, glm::vec3(0, 2, 0), glm::quat(1, 0, 0, 0)));
    EXPECT_EQ(calls, (std::vector<std::string>{"listener 6", "callback " + std::to_string(2.0f)}));

    // Deactivating the object disables its listener, which leaves the channel. The callback
    // belongs to no object and is the one call still counted.
    object.SetActive(false);
    calls.clear();
    spawn.Raise(PooledObjectProperties());
    EXPECT_EQ(calls.size(), 1u) << "a disabled listener unregistered itself";
}

// With a, b, a registered, removing a takes the later one and leaves a, b; taking the first would
// leave b, a. The order after the removal is therefore what tells the two apart.
TEST(StartMatchEventTest, AllowsDuplicatesAndRemovesTheLastOccurrence) {
    engine::Runtime runtime;
    StartMatchEvent match("StartMatch");
    match.RaiseEvent();  // empty: nothing happens

    std::vector<std::string> calls;
    auto a = PlayerStartMatchEvent::Keyed(&calls, 1, [&] { calls.push_back("a"); });
    auto b = PlayerStartMatchEvent::Keyed(&calls, 2, [&] { calls.push_back("b"); });
    match.AddListener(a);
    match.AddListener(b);
    match.AddListener(a);
    match.RaiseEvent();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));

    match.RemoveListener(a);
    calls.clear();
    match.RaiseEvent();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    match.RemoveAllListeners();
    EXPECT_EQ(match.ListenerCount(), 0u);
}

}  // namespace
}  // namespace game::test
