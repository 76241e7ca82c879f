/*
 * Checks the registry that maps an interface type to the component serving it. FixedClock
 * implements two interfaces and registers itself under both in Awake, so creating or activating
 * its object is what fills the registry. The tests then replace, unregister or destroy services
 * and look at what Get, Find and handles held from earlier return.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

class Clock {
public:
    virtual ~Clock() = default;
    virtual int Now() = 0;
};

class Sound {
public:
    virtual ~Sound() = default;
    virtual void Play() = 0;
};

// A service component as the game writes them: it registers when it wakes.
class FixedClock final : public ComponentOf<FixedClock>, public Clock, public Sound {
public:
    int now = 0;
    void Awake() override {
        Services::Register<Clock>(*this);
        Services::Register<Sound>(*this);
    }
    // Only the Clock entry is withdrawn. The Sound entry stays behind, which lets a test show that
    // it reads empty once its owner is gone.
    void OnDestroy() override { Services::Unregister<Clock>(*this); }
    int Now() override { return now; }
    void Play() override {}
};

// The object is deactivated before the component is added, otherwise Awake would run at once and
// register it. The time is set after registration, which is fine because callers reach the
// component itself.
FixedClock& MakeClock(int now, bool active = true) {
    GameObject& object = GameObject::Create("Clock");
    if (!active) object.SetActive(false);
    FixedClock& clock = object.AddComponent<FixedClock>();
    clock.now = now;
    return clock;
}

TEST(ServiceRegistryTest, AComponentRegistersWhenItWakesAndTheNewestReplacesTheOld) {
    Runtime runtime;
    FixedClock& asleep = MakeClock(1, false);
    EXPECT_FALSE(Services::Find<Clock>()) << "an inactive object has not woken";
    asleep.gameObject().SetActive(true);
    ASSERT_TRUE(Services::Get<Clock>());
    EXPECT_EQ(Services::Get<Clock>()->Now(), 1);

    MakeClock(2);
    EXPECT_EQ(Services::Get<Clock>()->Now(), 2);
    EXPECT_EQ(Services::Get<Sound>().Get(), static_cast<Sound*>(Services::Find<Sound>().Get()))
        << "one component may serve several interfaces";
}

TEST(ServiceRegistryTest, AServiceLeavesWhenDestroyedAndHandlesReadEmpty) {
    Runtime runtime;
    FixedClock& clock = MakeClock(5);
    Ref<Clock> held = Services::Get<Clock>();
    Ref<Sound> sound = Services::Get<Sound>();
    Destroy(clock.gameObject());
    // Destruction is completed by a frame; a step of 0 does that without advancing time.
    runtime.Frame(0.0f);
    EXPECT_FALSE(held) << "a handle never outlives the service";
    EXPECT_FALSE(Services::Find<Clock>());
    EXPECT_FALSE(sound) << "an entry whose owner is gone reads empty even without Unregister";
    EXPECT_FALSE(Services::Find<Sound>());
}

// The second clock has already replaced the first, so unregistering the first must leave the entry
// alone. Otherwise an old service going away late would take its successor with it.
TEST(ServiceRegistryTest, UnregisterRemovesOnlyTheGivenImplementation) {
    Runtime runtime;
    FixedClock& first = MakeClock(1);
    FixedClock& second = MakeClock(2);
    Services::Unregister<Clock>(first);
    ASSERT_TRUE(Services::Find<Clock>());
    EXPECT_EQ(Services::Find<Clock>()->Now(), 2);
    Services::Unregister<Clock>(second);
    EXPECT_FALSE(Services::Find<Clock>());
}

TEST(ServiceRegistryTest, AMissingServiceIsAnEmptyHandleAndOneLogLine) {
    Runtime runtime;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Services::Get<Clock>());
    // Three failed Gets share one log line. The text holds the qualified type name, so moving or
    // renaming Clock changes what is expected here.
    EXPECT_EQ(runtime.LogCount("Services: no engine::test::(anonymous namespace)::Clock is registered"), 1u);
    EXPECT_FALSE(Services::Find<Sound>());
    EXPECT_FALSE(runtime.LogContains("Sound is registered")) << "Find is silent";
    MakeClock(3);
    EXPECT_TRUE(Services::Get<Clock>());
}

// Services are reached through static calls, so entries could leak from one Runtime to the next.
// The inner block destroys the first Runtime before the second is created.
TEST(ServiceRegistryTest, EachRuntimeStartsWithoutServices) {
    {
        Runtime runtime;
        MakeClock(1);
        EXPECT_TRUE(Services::Find<Clock>());
    }
    Runtime next;
    EXPECT_FALSE(Services::Find<Clock>());
}

}  // namespace
}  // namespace engine::test
